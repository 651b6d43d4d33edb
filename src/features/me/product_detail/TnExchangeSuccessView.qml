pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Me

// The purchase result: a badge and the new order as an order card.
TNBaseGetXView {
    id: view
    required property TnExchangeSuccessController controller
    pageName: Lang.t("exchangeSuccess")
    readonly property var theme: ThemManger.theme
    readonly property var order: view.controller.order
    MouseArea { anchors.fill: parent; z: -1 }

    Column {
        x: ScreenUtil.w(16)
        width: parent.width - 2 * x
        topPadding: ScreenUtil.w(40)
        spacing: ScreenUtil.w(28)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: ScreenUtil.w(84)
            height: width
            radius: width / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: view.theme.gradientBStart }
                GradientStop { position: 1; color: view.theme.gradientBEnd }
            }
            TintedIcon {
                anchors.centerIn: parent
                width: parent.width * 0.5
                height: width
                source: "qrc:/assets/images/confirm.svg"
                color: view.theme.onMainColor
            }
        }
        TNOrderItem {
            objectName: "successOrder"
            width: parent.width
            title: view.order.title
            orderId: view.order.orderID
            picture: view.order.url
            amount: view.order.amount
            code: view.order.content
            time: view.order.time
            kind: view.order.type
            onCopyRequested: (text) => view.controller.copyText(text)
        }
    }
}
