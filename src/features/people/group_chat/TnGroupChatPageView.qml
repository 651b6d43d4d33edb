pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.ChatKit
import Talvenor.People

// The chat of a group: history with names and badges, the bubble of messages that came while the
// user read older ones, the jumps to mentions and replies, and the input bar (a notice instead
// while the user may not speak).
TNBaseGetXView {
    id: view
    required property TnGroupChatPageController controller
    readonly property CommunityChatPageViewModel vm: controller.vidwModel
    readonly property var theme: ThemManger.theme
    pageName: view.vm ? view.vm.topicName : ""
    backIconClick: function() { view.controller.goBack() }
    // The page draws its own header.
    needAppBar: false

    GroupChatAppbar {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        controller: view.controller
        faceUrl: view.vm ? view.vm.faceUrl : ""
        title: view.pageName
        topInset: view.topInset
    }

    ChatHistoryList {
        id: history
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomArea.top
        controller: view.controller
        onDistanceFromNewestChanged: view.controller.scrolledTo(distanceFromNewest)
    }

    // Messages that arrived while the list was scrolled up.
    Rectangle {
        objectName: "pendingBubble"
        visible: view.vm !== null && view.vm.pendingCount > 0
        anchors.right: parent.right
        anchors.bottom: bottomArea.top
        anchors.margins: ScreenUtil.w(14)
        width: pendingText.implicitWidth + ScreenUtil.w(24)
        height: ScreenUtil.w(28)
        radius: height / 2
        color: view.theme.widgetColor
        Text {
            id: pendingText
            anchors.centerIn: parent
            text: "\u2193 " + (view.vm && view.vm.pendingCount >= 100 ? "99+" : (view.vm ? view.vm.pendingCount : 0))
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(12)
        }
        MouseArea { anchors.fill: parent; onClicked: view.controller.scrollToNewMessage() }
    }

    Column {
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.topMargin: ScreenUtil.w(20)
        spacing: ScreenUtil.w(10)
        JumpButton {
            objectName: "replyMeButton"
            visible: view.vm !== null && view.vm.replyMeMsgIDs.length > 0
            label: Lang.t("new_reply_me")
            onTapped: view.controller.replyMeTipIconClick()
        }
        JumpButton {
            objectName: "atMeButton"
            visible: view.vm !== null && view.vm.atMeMsgIDs.length > 0
            label: Lang.t("new_at_me")
            onTapped: view.controller.atMeTipIconClick()
        }
    }

    Item {
        id: bottomArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: view.vm && view.vm.cannotSpeak ? muted.height : inputBar.height
        ChatInputBar {
            id: inputBar
            visible: !(view.vm && view.vm.cannotSpeak)
            width: parent.width
            controller: view.controller
        }
        Rectangle {
            id: muted
            objectName: "mutedNotice"
            visible: view.vm !== null && view.vm.cannotSpeak
            width: parent.width
            height: ScreenUtil.w(66)
            color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.5)
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: ScreenUtil.w(14)
                text: Lang.t("nopermissionsendmsg")
                color: view.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(13)
            }
        }
    }

    component JumpButton: Rectangle {
        id: jump
        property string label
        signal tapped()
        width: jumpText.implicitWidth + ScreenUtil.w(24)
        height: ScreenUtil.w(30)
        radius: height / 2
        color: view.theme.widgetColor
        Text {
            id: jumpText
            anchors.centerIn: parent
            text: "\u2191 " + jump.label
            color: view.theme.accentTextColor
            font.pixelSize: ScreenUtil.sp(12)
        }
        MouseArea { anchors.fill: parent; onClicked: jump.tapped() }
    }
}
