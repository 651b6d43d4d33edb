pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Conversations

// One tab's list of conversations: pull down to reload; its scrolling hides or shows the root
// page's bottom bar.
TNRefreshList {
    id: list
    required property ChatListPageController controller

    enableLoad: false
    bottomMargin: ScreenUtil.w(20)
    onRefreshRequested: controller.onRefresh()

    Connections {
        target: list.controller
        function onRefreshFinished() {
            if (list.refreshing)
                list.refreshState.refreshCompleted()
        }
    }

    onMovementStarted: controller.handleScrollNotification(true, 0, contentY - originY)
    onContentYChanged: {
        if (moving)
            controller.handleScrollNotification(true, 1, contentY - originY)
    }
    onMovementEnded: controller.handleScrollNotification(true, 2, contentY - originY)
    // Back at its top however it got there (a key, a refresh): the tab bar shows.
    onAtYBeginningChanged: if (atYBeginning) controller.handleScrollNotification(true, 2, 0)

    delegate: MsgItem {
        onOpened: list.controller.toChatPageView(botID, type)
        onPinTapped: list.controller.pinItem(botID, type)
        onHideTapped: list.controller.hideItem(botID, type)
        onDeleteTapped: list.controller.deletItem(botID, type)
    }
}
