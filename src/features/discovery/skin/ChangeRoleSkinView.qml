pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Discovery

// The skin page: a two-column grid of a character's skins, the selected one framed with the
// gradient, the character's lore below, and the confirm button at the bottom.
TNBaseGetXView {
    id: view
    required property ChangeRoleSkinController controller
    pageName: Lang.t("skin_settings")

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: ScreenUtil.w(16)
            width: flick.width - 2 * ScreenUtil.w(16)
            topPadding: ScreenUtil.w(16)
            spacing: ScreenUtil.w(20)
            bottomPadding: ScreenUtil.w(48) + ScreenUtil.w(38) + ScreenUtil.w(20)
            Grid {
                id: grid
                columns: 2
                columnSpacing: ScreenUtil.w(12)
                rowSpacing: ScreenUtil.w(12)
                readonly property real cellWidth: (column.width - columnSpacing) / 2
                Repeater {
                    model: view.controller.skinNames
                    delegate: Item {
                        id: cell
                        required property int index
                        required property string modelData
                        readonly property bool selected: view.controller.selectedIndex === index
                        objectName: "skinCell" + index
                        width: grid.cellWidth
                        height: grid.cellWidth * 1.3
                        Rectangle {
                            anchors.fill: parent
                            radius: ScreenUtil.w(8)
                            color: ThemManger.theme.widgetColor
                            border.width: cell.selected ? 0 : 1
                            border.color: ThemManger.theme.secondaryTextColor
                        }
                        GradientBorder {
                            anchors.fill: parent
                            visible: cell.selected
                            radius: ScreenUtil.w(8)
                            borderWidth: 2
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: ScreenUtil.w(10)
                            width: ScreenUtil.w(8)
                            height: width
                            radius: width / 2
                            visible: cell.selected
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                                GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: ScreenUtil.w(12)
                            visible: !cell.selected
                            text: cell.modelData
                            textFormat: Text.PlainText
                            color: ThemManger.theme.titleTextColor
                            font: TNFont.st4
                        }
                        GradientText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: ScreenUtil.w(12)
                            visible: cell.selected
                            text: cell.modelData
                            font: TNFont.st4medium
                        }
                        TNTap { onTapped: view.controller.selectedIndex = cell.index }
                    }
                }
            }
            Text {
                objectName: "skinLore"
                width: parent.width
                text: view.controller.lore
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.bodyColor
                font: TNFont.st4
            }
        }
    }

    TnGradientButton {
        objectName: "skinConfirm"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(38)
        title: Lang.t("ack")
    }
}
