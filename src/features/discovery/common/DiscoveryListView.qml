pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Discovery

// A paged list of roles or scenes: pull down or F5 refreshes, the end loads the next page.
TNRefreshList {
    id: list
    required property DiscoveryPager pager
    property bool scenes: false
    signal itemTapped(var row)

    model: pager.rows
    spacing: 0
    leftMargin: ScreenUtil.w(10)
    rightMargin: ScreenUtil.w(10)
    // False when the page runs its own refresh.
    property bool selfRefresh: true
    onRefreshRequested: if (list.selfRefresh) list.pager.refresh()
    onLoadRequested: list.pager.loadMore()

    Connections {
        target: list.pager
        function onFinished(firstPage, ok, count) {
            if (firstPage) {
                if (ok)
                    list.refreshState.refreshCompleted()
                else
                    list.refreshState.refreshFailed()
            } else if (!ok) {
                list.refreshState.loadFailed()
            } else if (list.pager.stopsOnShortPage && count >= 0 && count < list.pager.pageSize) {
                list.refreshState.loadNoMore()
            } else {
                list.refreshState.loadComplete()
            }
        }
    }

    delegate: Item {
        id: rowItem
        required property var row
        width: list.width - list.leftMargin - list.rightMargin
        height: list.scenes ? sceneCard.implicitHeight : roleCell.implicitHeight
        TNCharacterListCust {
            id: roleCell
            objectName: "roleRow"
            visible: !list.scenes
            width: parent.width
            avatar: list.scenes ? "" : (rowItem.row.Avator || "")
            roleId: rowItem.row.Bot_ID || ""
            name: rowItem.row.Name || rowItem.row.Bot_ID || ""
            desc: rowItem.row.Desc || ""
            onTapped: list.itemTapped(rowItem.row)
        }
        TnStoryLineCellView {
            id: sceneCard
            objectName: "sceneRow"
            visible: list.scenes
            width: parent.width
            height: implicitHeight
            sceneItem: list.scenes ? rowItem.row : ({})
            onTapped: list.itemTapped(rowItem.row)
        }
    }
}
