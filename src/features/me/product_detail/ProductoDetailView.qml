pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// One product: its pictures in a pager with dots, the name, the price (and the full price when
// it differs), the stock, the introduction and the exchange button (hidden when sold out).
TNBaseGetXView {
    id: view
    required property ProductoDetailController controller
    pageName: Lang.t("goods_detail")
    readonly property var theme: ThemManger.theme
    readonly property real pad: ScreenUtil.w(16)
    MouseArea { anchors.fill: parent; z: -1 }

    Flickable {
        id: scroller
        objectName: "productScroll"
        anchors.fill: parent
        contentHeight: column.height + ScreenUtil.w(110)
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width
            spacing: ScreenUtil.w(12)

            Item {
                width: parent.width
                height: width * 0.8
                ListView {
                    id: pager
                    objectName: "productPager"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    snapMode: ListView.SnapOneItem
                    highlightRangeMode: ListView.StrictlyEnforceRange
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    model: view.controller.imgList
                    currentIndex: view.controller.pictureIndex
                    onCurrentIndexChanged: view.controller.pictureIndex = currentIndex
                    delegate: TNImage {
                        required property string modelData
                        width: pager.width
                        height: pager.height
                        link: modelData
                    }
                    // The wheel turns the pictures one at a time.
                    WheelHandler {
                        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                        onWheel: (event) => {
                            const step = event.angleDelta.y < 0 || event.angleDelta.x < 0 ? 1 : -1
                            pager.currentIndex = Math.max(0, Math.min(pager.count - 1, pager.currentIndex + step))
                        }
                    }
                }
                Row {
                    visible: pager.count > 1
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: ScreenUtil.w(10) }
                    spacing: ScreenUtil.w(6)
                    Repeater {
                        model: pager.count
                        delegate: Rectangle {
                            required property int index
                            width: ScreenUtil.w(7)
                            height: width
                            radius: width / 2
                            color: view.theme.white
                            opacity: index === view.controller.pictureIndex ? 1 : 0.4
                            TNTap { onTapped: pager.currentIndex = parent.index }
                        }
                    }
                }
            }
            Text {
                objectName: "productTitle"
                x: view.pad
                width: parent.width - 2 * view.pad
                text: view.controller.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: view.theme.titleTextColor
                font: TNFont.st2
            }
            Item {
                x: view.pad
                width: parent.width - 2 * view.pad
                height: Math.max(price.height, stock.implicitHeight)
                Row {
                    id: price
                    spacing: ScreenUtil.w(6)
                    width: Math.min(implicitWidth, parent.width - stock.implicitWidth - ScreenUtil.w(10))
                    clip: true
                    GradientText {
                        objectName: "productPrice"
                        text: view.controller.discount + " " + Lang.t("integral")
                        font: TNFont.st2
                    }
                    Text {
                        objectName: "productFullPrice"
                        visible: view.controller.showFullPrice
                        anchors.bottom: parent.bottom
                        text: Lang.t("originalPrice") + view.controller.cost
                        textFormat: Text.PlainText
                        font.pixelSize: TNFont.st5medium.pixelSize
                        font.strikeout: true
                        color: view.theme.secondaryTextColor
                    }
                }
                Text {
                    id: stock
                    objectName: "productStock"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: Lang.t("inventory") + view.controller.storage
                    textFormat: Text.PlainText
                    color: view.theme.bodyColor
                    font: TNFont.st5medium
                }
            }
            Text {
                x: view.pad
                topPadding: ScreenUtil.w(8)
                text: Lang.t("product_introduction")
                textFormat: Text.PlainText
                color: view.theme.titleTextColor
                font: TNFont.st3
            }
            Text {
                objectName: "productIntro"
                x: view.pad
                width: parent.width - 2 * view.pad
                text: view.controller.intro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: view.theme.bodyColor
                font: TNFont.st4
            }
        }
    }

    MeGradientButton {
        id: exchangeButton
        objectName: "exchangeButton"
        visible: view.controller.canBuy
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: ScreenUtil.w(28) }
        width: ScreenUtil.w(220)
        label: Lang.t("exchange")
        opacity: view.controller.buying ? 0.5 : 1
        onClicked: view.controller.exchangeClick()
    }
    Text {
        objectName: "productSoldOut"
        visible: !view.controller.canBuy
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: ScreenUtil.w(40) }
        text: Lang.t("sold_out_label")
        textFormat: Text.PlainText
        color: view.theme.secondaryTextColor
        font: TNFont.st3
    }
}
