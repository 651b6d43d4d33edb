pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.ChatKit
import Talvenor.Communities

// The chat room of one topic: its own bar (back, the community's picture, the topic's name, the
// settings), the history with the newest message at the bottom, the bubble of messages that came
// while the user read older ones, the jumps to mentions and replies, and the input bar (a notice
// instead while the user may not speak).
TNBaseGetXView {
    id: view
    required property CommunityChatPageController controller
    readonly property CommunityChatPageViewModel vm: controller.vidwModel
    readonly property var theme: ThemManger.theme
    needAppBar: false

    Rectangle {
        id: appBar
        objectName: "topicChatBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: ScreenUtil.w(56)
        color: view.theme.backgroundColor
        z: 2

        Item {
            id: back
            objectName: "topicChatBack"
            width: ScreenUtil.w(40)
            height: parent.height
            TintedIcon {
                anchors.centerIn: parent
                width: ScreenUtil.w(10)
                height: ScreenUtil.w(19)
                source: "qrc:/assets/images/backIcon.svg"
                color: ThemManger.theme.titleTextColor
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.goBack() }
        }
        Rectangle {
            id: face
            anchors.left: back.right
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(32)
            height: width
            radius: ScreenUtil.w(6)
            clip: true
            color: view.theme.widgetColor
            TNImage {
                id: faceImage
                anchors.fill: parent
                link: view.vm ? view.vm.faceUrl : ""
            }
            // Until (or unless) the picture shows, the topic's first letter.
            Text {
                anchors.centerIn: parent
                visible: faceImage.status !== TNNetworkImage.Ready
                text: view.vm ? view.vm.topicName.substring(0, 1).toUpperCase() : ""
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.bold: true
            }
        }
        Text {
            objectName: "topicChatTitle"
            anchors.left: face.right
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: settings.left
            anchors.rightMargin: ScreenUtil.w(10)
            anchors.verticalCenter: parent.verticalCenter
            text: view.vm ? view.vm.topicName : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
            font.bold: true
        }
        Item {
            id: settings
            objectName: "topicChatSettings"
            anchors.right: parent.right
            width: ScreenUtil.w(48)
            height: parent.height
            Text {
                anchors.centerIn: parent
                text: "\u22EF"
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(22)
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.toSettings() }
        }
    }

    ChatHistoryList {
        id: history
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomArea.top
        controller: view.controller
        onDistanceFromNewestChanged: view.controller.scrolledTo(distanceFromNewest)
        Connections {
            target: view.controller
            function onScrollToRowAtEnd(row) { history.list.positionViewAtIndex(row, ListView.End) }
            function onScrollToRowAtBeginning(row) { history.list.positionViewAtIndex(row, ListView.Beginning) }
        }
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
        anchors.top: appBar.bottom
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
