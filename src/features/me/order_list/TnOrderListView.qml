pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Me

// The mall orders, twenty at a time: pull down to refresh, scroll to the end for more.
TNBaseGetXView {
    id: view
    required property TnOrderListController controller
    pageName: Lang.t("mallOrder")
    readonly property var theme: ThemManger.theme
    MouseArea { anchors.fill: parent; z: -1 }

    Text {
        objectName: "ordersEmpty"
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
        anchors { top: parent.top; topMargin: ScreenUtil.w(120); horizontalCenter: parent.horizontalCenter }
        text: Lang.t("mall_no_orders")
        textFormat: Text.PlainText
        color: view.theme.secondaryTextColor
        font: TNFont.st4
    }

    TNRefreshList {
        id: list
        objectName: "orderList"
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(12)
        anchors.rightMargin: ScreenUtil.w(12)
        spacing: ScreenUtil.w(10)
        topMargin: ScreenUtil.w(10)
        bottomMargin: ScreenUtil.w(10)
        model: view.controller.orders
        onRefreshRequested: view.controller.onRefresh()
        onLoadRequested: view.controller.onLoad()
        Connections {
            target: view.controller
            function onRefreshFinished(ok) {
                if (!ok)
                    list.refreshState.refreshFailed()
                else
                    list.refreshState.refreshCompleted(view.controller.noMore)
            }
            function onLoadFinished(ok) {
                if (!ok)
                    list.refreshState.loadFailed()
                else if (view.controller.noMore)
                    list.refreshState.loadNoMore()
                else
                    list.refreshState.loadComplete()
            }
        }
        delegate: TNOrderItem {
            id: row
            required property var modelData
            required property int index
            objectName: "orderRow_" + row.index
            width: ListView.view.width
            title: row.modelData.name
            orderId: row.modelData.orderID
            picture: row.modelData.url
            amount: row.modelData.discount
            code: row.modelData.content
            time: row.modelData.date
            kind: row.modelData.type
            onCopyRequested: (text) => view.controller.copyText(text)
        }
    }
}
