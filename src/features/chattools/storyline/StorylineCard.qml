import QtQuick
import Talvenor

// One storyline card: picture, name, "ST" index and description; framed when the chat follows
// it. When swipeable it slides open from its end to show the delete action.
Item {
    id: card
    property var entry: ({})
    property bool swipeable: false
    signal tapped()
    signal deleteTapped()
    readonly property var theme: ThemManger.theme
    implicitHeight: ScreenUtil.w(110)
    height: implicitHeight
    clip: true

    Rectangle {
        objectName: "storylineDelete"
        visible: card.swipeable && body.x < 0
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(10)
        width: card.width / 2
        height: parent.height
        radius: ScreenUtil.w(10)
        color: card.theme.accentColor
        Text {
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(30)
            anchors.verticalCenter: parent.verticalCenter
            text: Lang.t("delete")
            color: "white"
            font.pixelSize: ScreenUtil.sp(15)
        }
        TapHandler {
            onTapped: { body.x = 0; card.deleteTapped() }
        }
    }

    Rectangle {
        id: body
        objectName: "storylineCard"
        width: card.width - ScreenUtil.w(20)
        height: parent.height
        x: ScreenUtil.w(10)
        radius: ScreenUtil.w(10)
        color: card.theme.widgetColor
        border.width: card.entry.current ? ScreenUtil.w(1.5) : 0
        border.color: card.theme.gradientBEnd
        Behavior on x { NumberAnimation { duration: 150 } }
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
        TapHandler {
            onTapped: {
                if (body.x < ScreenUtil.w(10))
                    body.x = ScreenUtil.w(10)
                else
                    card.tapped()
            }
        }
        DragHandler {
            enabled: card.swipeable
            xAxis.enabled: true
            yAxis.enabled: false
            xAxis.minimum: ScreenUtil.w(10) - card.width / 2
            xAxis.maximum: ScreenUtil.w(10)
            onActiveChanged: if (!active) body.x = body.x < ScreenUtil.w(10) - card.width / 4 ? ScreenUtil.w(10) - card.width / 2 : ScreenUtil.w(10)
        }
    }
}
