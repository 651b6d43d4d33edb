pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// One category of the mall: the balance, then its products in two columns with picture, name
// and price.
TNBaseGetXView {
    id: view
    required property PointsMallSecondController controller
    pageName: Lang.t(view.controller.titleKey)
    readonly property var theme: ThemManger.theme
    readonly property real pad: ScreenUtil.w(16)
    MouseArea { anchors.fill: parent; z: -1 }

    PointsHeaderView {
        id: header
        x: view.pad
        y: ScreenUtil.w(12)
        width: parent.width - 2 * view.pad
        balance: view.controller.balance
    }
    Text {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
        anchors { top: header.bottom; topMargin: ScreenUtil.w(80); horizontalCenter: parent.horizontalCenter }
        text: Lang.t("mall_no_products")
        textFormat: Text.PlainText
        color: view.theme.secondaryTextColor
        font: TNFont.st4
    }
    GridView {
        id: grid
        objectName: "productGrid"
        anchors { top: header.bottom; topMargin: ScreenUtil.w(12); bottom: parent.bottom
                  left: parent.left; leftMargin: view.pad - ScreenUtil.w(6); right: parent.right; rightMargin: view.pad - ScreenUtil.w(6) }
        clip: true
        cellWidth: width / 2
        cellHeight: cellWidth + ScreenUtil.w(70)
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        model: view.controller.listData
        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                objectName: "productCell_" + cell.index
                anchors.fill: parent
                anchors.margins: ScreenUtil.w(6)
                radius: ScreenUtil.w(12)
                color: cellHover.hovered ? Qt.lighter(view.theme.widgetColor, 1.15) : view.theme.widgetColor
                activeFocusOnTab: true
                border.width: activeFocus ? 1 : 0
                border.color: view.theme.gradientBEnd
                Keys.onReturnPressed: view.controller.cellItemClick(cell.index)
                MeRoundedPicture {
                    id: pictureBox
                    width: parent.width
                    height: width
                    radius: ScreenUtil.w(12)
                    link: cell.modelData.picture
                }
                Column {
                    anchors { top: pictureBox.bottom; topMargin: ScreenUtil.w(6); left: parent.left; right: parent.right; leftMargin: ScreenUtil.w(8); rightMargin: ScreenUtil.w(8) }
                    spacing: ScreenUtil.w(2)
                    Text {
                        width: parent.width
                        text: cell.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: view.theme.titleTextColor
                        font: TNFont.st5
                    }
                    GradientText {
                        width: Math.min(implicitWidth, parent.width)
                        text: cell.modelData.discount + " " + Lang.t("integral")
                        font: TNFont.st4
                    }
                }
                HoverHandler { id: cellHover; cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.cellItemClick(cell.index) }
            }
        }
    }
}
