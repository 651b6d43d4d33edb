import QtQuick
import QtQuick.Controls
import Talvenor

// One tab's list of conversations with pull-down refresh; its scrolling hides or shows the
// root page's bottom bar.
ListView {
    id: list
    required property ChatListPageController controller
    property bool refreshing: false
    readonly property real pullDistance: Math.max(0, originY - contentY)
    readonly property real refreshThreshold: ScreenUtil.w(60)

    clip: true
    boundsBehavior: Flickable.DragOverBounds
    footer: Item { width: 1; height: ScreenUtil.w(20) }

    header: Item {
        width: list.width
        height: list.refreshing ? ScreenUtil.w(40) : 0
        BusyIndicator {
            anchors.centerIn: parent
            running: list.refreshing
            visible: list.refreshing
            width: ScreenUtil.w(28)
            height: width
        }
    }

    Connections {
        target: list.controller
        function onRefreshFinished() { list.refreshing = false }
    }

    onDragEnded: {
        if (pullDistance > refreshThreshold && !refreshing) {
            refreshing = true
            controller.onRefresh()
        }
    }
    onMovementStarted: controller.handleScrollNotification(true, 0, contentY - originY)
    onContentYChanged: {
        if (moving)
            controller.handleScrollNotification(true, 1, contentY - originY)
    }
    onMovementEnded: controller.handleScrollNotification(true, 2, contentY - originY)

    delegate: MsgItem {
        onOpened: list.controller.toChatPageView(botID, type)
        onPinTapped: list.controller.pinItem(botID, type)
        onHideTapped: list.controller.hideItem(botID, type)
        onDeleteTapped: list.controller.deletItem(botID, type)
    }
}
