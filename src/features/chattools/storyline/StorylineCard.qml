import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// One storyline card: picture, name, "ST" index and description; framed when the chat follows
// it. When swipeable it slides open from its end (or opens its menu) to offer the delete action.
TNSwipeRow {
    id: card
    property var entry: ({})
    property bool swipeable: false
    signal deleteTapped()
    readonly property var theme: ThemManger.theme
    implicitHeight: ScreenUtil.w(110)
    height: implicitHeight
    padding: 0
    leftPadding: ScreenUtil.w(10)
    rightPadding: ScreenUtil.w(10)
    actionsInsetX: ScreenUtil.w(10)
    actionsWidth: width / 2 - ScreenUtil.w(10)
    actionsRadius: ScreenUtil.w(10)
    actions: swipeable ? [{ action: "delete", text: Lang.t("delete"), color: theme.accentColor }] : []
    onActionTriggered: card.deleteTapped()
    background: Item {}

    contentItem: Rectangle { // qmllint disable deferred-property-id
        id: body
        objectName: "storylineCard"
        radius: ScreenUtil.w(10)
        color: card.theme.widgetColor
        border.width: card.entry.current ? ScreenUtil.w(1.5) : 0
        border.color: card.theme.gradientBEnd
        Rectangle {
            id: picture
            x: ScreenUtil.w(10)
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(70)
            height: ScreenUtil.w(90)
            radius: ScreenUtil.w(8)
            clip: true
            color: card.theme.bodyColor
            TNImage { anchors.fill: parent; link: card.entry.bg ?? "" }
        }
        Column {
            anchors.left: picture.right
            anchors.leftMargin: ScreenUtil.w(12)
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(12)
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenUtil.w(4)
            Text {
                width: parent.width
                text: "ST" + (card.entry.index ?? "") + " " + (card.entry.name ?? "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.weight: Font.Medium
            }
            Text {
                width: parent.width
                text: card.entry.desc ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: card.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }
}
