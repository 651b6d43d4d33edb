pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor

// One conversation row: picture, name, time, preview and unread dot; dragging it toward its
// start, a right click or a long press offers the pin, hide and delete actions.
TNSwipeRow {
    id: row
    required property string botID
    required property string type
    required property string showName
    required property string avatar
    required property string lastMsg
    required property string timeText
    required property bool isUnread
    required property bool isPinned
    signal pinTapped()
    signal hideTapped()
    signal deleteTapped()
    signal opened()

    objectName: "chatRow_" + type + "_" + botID
    readonly property bool isAi: type !== "user"
    width: ListView.view ? ListView.view.width : implicitWidth
    height: ScreenUtil.w(66) + ScreenUtil.w(10)
    // The card sits inside the row with gaps around it; the content keeps to the card.
    readonly property real gapX: ScreenUtil.w(15)
    readonly property real gapY: ScreenUtil.w(5)
    leftPadding: gapX
    rightPadding: gapX
    topPadding: gapY
    bottomPadding: gapY

    onTapped: row.opened()
    actionsWidth: (width - 2 * gapX) / 2
    actionsInsetX: gapX
    actionsInsetY: gapY
    actions: row.isAi
             ? [{ action: "pin", text: Lang.t(row.isPinned ? "cancel" : "topping"), color: ThemManger.theme.mainColor },
                { action: "hide", text: Lang.t("hide"), color: ThemManger.theme.goldColor },
                { action: "delete", text: Lang.t("delete"), color: ThemManger.theme.accentColor }]
             : [{ action: "pin", text: Lang.t(row.isPinned ? "cancel" : "topping"), color: ThemManger.theme.mainColor },
                { action: "delete", text: Lang.t("delete"), color: ThemManger.theme.accentColor }]
    onActionTriggered: (action) => {
        if (action === "pin") row.pinTapped()
        else if (action === "hide") row.hideTapped()
        else row.deleteTapped()
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: row.gapX
            anchors.rightMargin: row.gapX
            anchors.topMargin: row.gapY
            anchors.bottomMargin: row.gapY
            radius: ScreenUtil.w(10)
            color: ThemManger.theme.widgetColor
            opacity: row.isPinned ? 1.0 : 0.4
        }
    }

    // The content is laid out by ids, so it is made at once rather than deferred.
    contentItem: Item { // qmllint disable deferred-property-id
        TNAvatar {
            id: avatarFrame
            x: ScreenUtil.w(12)
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(52)
            height: width
            link: row.avatar
            name: row.showName
        }
        Column {
            anchors.left: avatarFrame.right
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(12)
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenUtil.w(6)
            Row {
                width: parent.width
                spacing: ScreenUtil.w(4)
                GradientIcon {
                    visible: row.isAi
                    width: row.isAi ? ScreenUtil.w(16) : 0
                    height: ScreenUtil.w(11)
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/assets/images/AISquare.svg"
                    gradient: true
                }
                Text {
                    objectName: "rowName"
                    width: parent.width - timeLabel.width - ScreenUtil.w(20) - (row.isAi ? ScreenUtil.w(20) : 0)
                    text: row.showName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                    font.weight: Font.Medium
                }
                Item { width: ScreenUtil.w(20) - parent.spacing; height: 1 }
                Text {
                    id: timeLabel
                    text: row.timeText
                    textFormat: Text.PlainText
                    color: ThemManger.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(11)
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Item {
                width: parent.width
                height: preview.height
                Text {
                    id: preview
                    width: parent.width - ScreenUtil.w(16)
                    text: row.lastMsg
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: ThemManger.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(13)
                }
                Rectangle {
                    objectName: "unreadDot"
                    visible: row.isUnread
                    anchors.right: parent.right
                    anchors.verticalCenter: preview.verticalCenter
                    width: ScreenUtil.w(8)
                    height: width
                    radius: width / 2
                    color: ThemManger.theme.accentColor
                }
            }
        }
    }
}
