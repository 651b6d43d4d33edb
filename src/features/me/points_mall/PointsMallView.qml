pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The creator-points mall: the balance, then one card per category in two columns, each with
// the pictures of its first products, its name and how many products it holds.
TNBaseGetXView {
    id: view
    required property PointsMallController controller
    pageName: Lang.t("points_mall_title")
    readonly property var theme: ThemManger.theme
    readonly property real pad: ScreenUtil.w(16)
    readonly property real cardWidth: (scroller.width - 2 * pad - ScreenUtil.w(12)) / 2
    MouseArea { anchors.fill: parent; z: -1 }
    // F5 and Ctrl+R reload the products while this page is shown.
    function requestRefresh() { view.controller.getProduct() }
    Component.onCompleted: TNKeyScope.addRefreshTarget(view)

    Flickable {
        id: scroller
        objectName: "mallScroll"
        anchors.fill: parent
        contentHeight: column.height + ScreenUtil.w(30)
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        // Pulled down past the top and let go: the catalogue loads again.
        property bool pulled: false
        onContentYChanged: if (dragging && contentY < -ScreenUtil.w(70)) pulled = true
        onDraggingChanged: if (!dragging && pulled) { pulled = false; view.controller.getProduct() }

        Column {
            id: column
            x: view.pad
            width: scroller.width - 2 * view.pad
            topPadding: ScreenUtil.w(12)
            spacing: ScreenUtil.w(14)

            PointsHeaderView {
                width: parent.width
                balance: view.controller.balance
            }
            Text {
                visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                topPadding: ScreenUtil.w(60)
                text: Lang.t("mall_no_products")
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font: TNFont.st4
            }
            Flow {
                width: parent.width
                spacing: ScreenUtil.w(12)
                Repeater {
                    model: view.controller.categories
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "mallCard_" + card.index
                        width: view.cardWidth
                        height: previewBox.height + labels.height + ScreenUtil.w(30)
                        radius: ScreenUtil.w(14)
                        color: cardHover.hovered ? Qt.lighter(view.theme.widgetColor, 1.15) : view.theme.widgetColor
                        activeFocusOnTab: true
                        border.width: activeFocus ? 1 : 0
                        border.color: view.theme.gradientBEnd
                        Keys.onReturnPressed: view.controller.cellItemClick(card.index)
                        Rectangle {
                            id: previewBox
                            x: ScreenUtil.w(10)
                            y: ScreenUtil.w(10)
                            width: parent.width - 2 * x
                            height: width
                            radius: ScreenUtil.w(10)
                            color: view.theme.backgroundColor
                            Grid {
                                anchors.fill: parent
                                anchors.margins: ScreenUtil.w(4)
                                columns: 2
                                spacing: ScreenUtil.w(4)
                                Repeater {
                                    model: card.modelData.preview
                                    delegate: MeRoundedPicture {
                                        required property string modelData
                                        width: (previewBox.width - ScreenUtil.w(12)) / 2
                                        height: width
                                        radius: ScreenUtil.w(6)
                                        backing: view.theme.widgetColor
                                        link: modelData
                                    }
                                }
                            }
                        }
                        Column {
                            id: labels
                            anchors { top: previewBox.bottom; topMargin: ScreenUtil.w(8); left: previewBox.left; right: previewBox.right }
                            spacing: ScreenUtil.w(2)
                            Text {
                                width: parent.width
                                text: card.modelData.type
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: view.theme.titleTextColor
                                font: TNFont.st4
                            }
                            Text {
                                objectName: "mallCardCount_" + card.index
                                width: parent.width
                                text: Lang.tf("altogether", [card.modelData.count])
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: view.theme.secondaryTextColor
                                font: TNFont.st5medium
                            }
                        }
                        HoverHandler { id: cardHover; cursorShape: Qt.PointingHandCursor }
                        TNTap { onTapped: view.controller.cellItemClick(card.index) }
                    }
                }
            }
        }
    }
}
