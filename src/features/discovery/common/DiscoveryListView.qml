import QtQuick
import Talvenor
import Talvenor.Discovery

// A paged list of roles or scenes: pull down or F5 refreshes, the end loads the next page.
TNRefreshList {
    id: list
    required property DiscoveryPager pager
    property bool scenes: false
    // The page size of a full page (a shorter one means no more items).
    property int pageSize: 20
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
            } else if (count >= 0 && count < list.pageSize) {
                list.refreshState.loadNoMore()
            } else {
                list.refreshState.loadComplete()
            }
        }
    }

    delegate: Loader {
        id: row
        required property var model
        width: list.width - list.leftMargin - list.rightMargin
        sourceComponent: list.scenes ? sceneCell : roleCell
        // qmllint disable unqualified
        Component {
            id: roleCell
            TNCharacterListCust {
                objectName: "roleRow"
                avatar: row.model.row.Avator || ""
                roleId: row.model.row.Bot_ID || ""
                name: row.model.row.Name || row.model.row.Bot_ID || ""
                desc: row.model.row.Desc || ""
                onTapped: list.itemTapped(row.model.row)
            }
        }
        Component {
            id: sceneCell
            TnStoryLineCellView {
                objectName: "sceneRow"
                sceneItem: row.model.row
                onTapped: list.itemTapped(row.model.row)
            }
        }
        // qmllint enable unqualified
    }
}
