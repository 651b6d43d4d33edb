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

    // The long-press menu of a message: what the message offers now. Made when first asked for,
    // so the list's first frame does not wait for it.
    property TNMenu menu: null
    Component {
        id: menuPiece
        TNMenu {
            id: menu
            objectName: "messageMenu"
            property int row: -1
            property var entries: []
            Repeater {
                model: menu.entries
                delegate: TNMenuItem {
                    id: entry
                    required property var modelData
                    objectName: "menuItem_" + modelData.code
                    text: modelData.label
                    onTriggered: history.controller.menuAction(menu.row, entry.modelData.code)
                }
            }
        }
    }
    function showMenu(row: int, anchor: Item, x: real, y: real) {
        const entries = history.controller.menuItems(row)
        if (entries.length === 0)
            return
        if (history.menu === null)
            history.menu = menuPiece.createObject(history) as TNMenu
        const shown = history.menu as TNMenu
        shown.entries = entries
        shown.row = row
        shown.popup(anchor, x, y)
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
        // The scroll bar shows only while the list moves or the pointer is over it, so it is made
        // the first time either happens rather than with the list.
        function giveScrollBar() {
            if (list.ScrollBar.vertical === null)
                list.ScrollBar.vertical = scrollBarPiece.createObject(list) as ScrollBar
        }
        Component {
            id: scrollBarPiece
            ScrollBar { }
        }
        HoverHandler { onHoveredChanged: list.giveScrollBar() }
        onMovingChanged: list.giveScrollBar()
        // Room below the newest message and above the oldest for the loading mark.
        bottomMargin: ScreenUtil.w(10)
        topMargin: ScreenUtil.w(40)
        delegate: ChatMessageCell {
            width: list.width
            controller: history.controller
            onMenuRequested: (row, anchor, x, y) => history.showMenu(row, anchor, x, y)
        }
        // Reaching the oldest message (the top) asks for the page before it.
        onContentYChanged: {
            if (count > 0 && visibleArea.heightRatio < 1 && (atYBeginning || visibleArea.yPosition <= 0.002))
                history.controller.loadOlder()
        }
        onAtYBeginningChanged: {
            if (atYBeginning && count > 0 && visibleArea.heightRatio < 1)
                history.controller.loadOlder()
        }
        TNTap { onTapped: history.controller.tapOutside() }
        Connections {
            target: history.controller
            function onScrollToRow(row) { list.positionViewAtIndex(row, ListView.Center) }
            function onScrollToNewest() { list.positionViewAtBeginning() }
        }
    }

    // Header and footer components break under the bound-components pragma; the loading mark
    // of older pages lies over the list's top instead.
    // Made when a page first loads, so a list that never loads one carries no busy mark.
    property Item olderMark: null
    Component {
        id: olderPiece
        BusyIndicator {
            objectName: "olderLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            y: ScreenUtil.w(8)
            width: ScreenUtil.w(24); height: width
            running: history.controller.loadingOlder
            visible: running
        }
    }
    function markOlderLoading() {
        if (history.controller.loadingOlder && history.olderMark === null)
            history.olderMark = olderPiece.createObject(history) as Item
    }
    Connections {
        target: history.controller
        function onLoadingOlderChanged() { history.markOlderLoading() }
    }
    Component.onCompleted: history.markOlderLoading()
}
