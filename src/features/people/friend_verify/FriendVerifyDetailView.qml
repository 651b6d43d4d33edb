import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.People

// One friend request: who sent it, the message, accept and refuse.
TNBaseGetXView {
    id: view
    required property FriendVerifyDetailController controller
    readonly property var theme: ThemManger.theme
    readonly property var request: view.controller.application

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + ScreenUtil.w(40)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: ScreenUtil.w(12)
            y: ScreenUtil.w(10)
            width: parent.width - ScreenUtil.w(24)
            spacing: ScreenUtil.w(14)
            ContactListItemcell {
                objectName: "applicantCard"
                width: parent.width
                height: ScreenUtil.w(72)
                avatar: view.request.avatar || ""
                userID: view.request.userID || ""
                name: view.request.name || ""
                signature: "ID:" + (view.request.userID || "")
                onTapped: view.controller.openProfile()
            }
            Text {
                text: Lang.t("verification_message")
                textFormat: Text.PlainText
                color: view.theme.titleTextColor
                font: TNFont.st4
            }
            Rectangle {
                width: Math.min(parent.width, ScreenUtil.w(350))
                anchors.horizontalCenter: parent.horizontalCenter
                height: Math.max(ScreenUtil.w(150), message.implicitHeight + ScreenUtil.w(24))
                radius: ScreenUtil.w(8)
                color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.5)
                Text {
                    id: message
                    objectName: "requestMessage"
                    anchors { fill: parent; margins: ScreenUtil.w(12) }
                    text: view.request.addWording || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: view.theme.bodyColor
                    font: TNFont.st4medium
                }
            }
            Item { width: 1; height: ScreenUtil.w(20) }
            TnGradientButton {
                objectName: "acceptButton"
                anchors.horizontalCenter: parent.horizontalCenter
                buttonWidth: Math.min(parent.width, ScreenUtil.w(350))
                title: Lang.t("agree")
                onTapped: view.controller.acceptFriend()
            }
            Text {
                objectName: "refuseButton"
                width: parent.width
                height: ScreenUtil.w(48)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: Lang.t("refuse")
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font: TNFont.st4medium
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.refuseFriend() }
            }
        }
    }
}
