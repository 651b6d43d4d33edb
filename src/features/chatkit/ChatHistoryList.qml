pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.ChatKit

// The message list of a chat with people, newest at the bottom. Scrolling to the top loads the
// next older page; the controller's jumps scroll a message to the middle. A tap that no control
// takes drops the input's focus and closes the panels.
Item {
    id: history
    required property ChatPageController controller
    readonly property alias list: list
    // How far the list is scrolled away from the newest end, in pixels.
    readonly property real distanceFromNewest: Math.max(0, list.contentHeight - list.height - (list.contentY - list.originY))

    // The long-press menu of a message: what the message offers now.
    Menu {
        id: menu
        objectName: "messageMenu"
        property int row: -1
        property var entries: []
        Repeater {
            model: menu.entries
            delegate: MenuItem {
                required property var modelData
                objectName: "menuItem_" + modelData.code
                text: modelData.label
                onTriggered: history.controller.menuAction(menu.row, modelData.code)
            }
        }
    }
    function showMenu(row, anchor, x, y) {
        menu.entries = history.controller.menuItems(row)
        menu.row = row
        if (menu.entries.length > 0)
            menu.popup(anchor, x, y)
    }

    ListView {
        id: list
        objectName: "messageList"
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.rightMargin: ScreenUtil.w(10)
        clip: true
        verticalLayoutDirection: ListView.BottomToTop
        boundsBehavior: Flickable.StopAtBounds
        model: history.controller.messages
        cacheBuffer: 400
        ScrollBar.vertical: ScrollBar { }
        header: Item { width: 1; height: ScreenUtil.w(10) }
        footer: Item {
            width: list.width
            height: ScreenUtil.w(60)
            BusyIndicator {
                objectName: "olderLoading"
                anchors.centerIn: parent
                width: ScreenUtil.w(24); height: width
                running: history.controller.loadingOlder
                visible: running
            }
        }
        delegate: ChatMessageCell {
            width: list.width
            controller: history.controller
            onMenuRequested: (row, anchor, x, y) => history.showMenu(row, anchor, x, y)
        }
        onAtYBeginningChanged: {
            if (atYBeginning && count > 0 && contentHeight > height)
                history.controller.loadOlder()
        }
        TapHandler { onTapped: history.controller.tapOutside() }
        Connections {
            target: history.controller
            function onScrollToRow(row) { list.positionViewAtIndex(row, ListView.Center) }
            function onScrollToNewest() { list.positionViewAtBeginning() }
        }
    }
}
