pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Builder

// A paged list of roles or scenes of the builder: pull down, F5 or the refresh control reload the
// first page, the end of the list loads the next one.
TNRefreshList {
    id: list
    required property BuilderPager pager
    property bool scenes: false
    property bool showPublicState: false
    signal itemTapped(int index)

    model: pager.rows
    spacing: 0
    onRefreshRequested: list.pager.refresh()

    // The keyboard scrolls as the wheel does; reaching the end loads the next page.
    readonly property real lastY: Math.max(list.originY - list.topMargin,
                                           list.originY + list.contentHeight + list.bottomMargin - list.height)
    function scrollBy(distance) {
        list.contentY = Math.max(list.originY - list.topMargin, Math.min(list.lastY, list.contentY + distance))
        list.returnToBounds()
    }
    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_PageDown: list.scrollBy(list.height * 0.9); break
        case Qt.Key_PageUp: list.scrollBy(-list.height * 0.9); break
        case Qt.Key_Down: list.scrollBy(ScreenUtil.w(60)); break
        case Qt.Key_Up: list.scrollBy(-ScreenUtil.w(60)); break
        case Qt.Key_End: list.scrollBy(list.lastY - list.contentY); break
        case Qt.Key_Home: list.scrollBy(-list.contentY - list.topMargin + list.originY); break
        default: return
        }
        event.accepted = true
    }
    onLoadRequested: list.pager.loadMore()

    Connections {
        target: list.pager
        function onFinished(firstPage, ok, count) {
            if (firstPage) {
                if (ok)
                    list.refreshState.refreshCompleted(!list.pager.hasMore)
                else
                    list.refreshState.refreshFailed()
                if (ok && list.pager.hasMore)
                    list.refreshState.resetNoMore()
            } else if (!ok) {
                list.refreshState.loadFailed()
            } else if (!list.pager.hasMore) {
                list.refreshState.loadNoMore()
            } else {
                list.refreshState.loadComplete()
            }
        }
    }

    delegate: Item {
        id: rowItem
        required property var row
        required property int index
        x: ScreenUtil.w(10)
        width: list.width - 2 * ScreenUtil.w(10)
        height: list.scenes ? sceneCell.implicitHeight : roleCell.implicitHeight
        BuilderRoleCell {
            id: roleCell
            objectName: list.scenes ? "" : "roleRow_" + (rowItem.row.Bot_ID || "")
            visible: !list.scenes
            width: parent.width
            avatar: list.scenes ? "" : (rowItem.row.Avator || "")
            roleId: rowItem.row.Bot_ID || ""
            name: rowItem.row.Name || ""
            desc: rowItem.row.Desc || ""
            publicState: rowItem.row.Public === undefined ? "0" : String(rowItem.row.Public)
            showPublicState: list.showPublicState
            onTapped: list.itemTapped(rowItem.index)
        }
        BuilderSceneCell {
            id: sceneCell
            objectName: list.scenes ? "sceneRow_" + (rowItem.row.Multi_ID || "") : ""
            visible: list.scenes
            width: parent.width
            height: implicitHeight
            sceneItem: list.scenes ? rowItem.row : ({})
            onTapped: list.itemTapped(rowItem.index)
        }
    }
}
