pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.ChatKit
import Talvenor.People

// The chat with one person: the history with the newest message at the bottom (scrolling to the
// top loads older pages), the input bar at the bottom, the chat settings in the bar.
TNBaseGetXView {
    id: view
    required property TnUserChatPageController controller
    pageName: view.controller.peerName
    readonly property var theme: ThemManger.theme
    barActions: [
        Text {
            objectName: "chatSettingsAction"
            text: "\u22EF"
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(22)
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.toChatSetting() }
        }
    ]

    ChatHistoryList {
        id: history
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: inputBar.top
        controller: view.controller
    }

    ChatInputBar {
        id: inputBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        controller: view.controller
    }
}
