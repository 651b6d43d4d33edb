import QtQuick
import Talvenor

// The floating bar: a blurred, rounded panel with five round icon buttons.
Item {
    id: bar
    required property RootTabbarController controller
    required property var items

    TNBlurContainer {
        anchors.fill: parent
        radius: ScreenUtil.w(10)
        blur: 6
        Rectangle {
            anchors.fill: parent
            radius: ScreenUtil.w(10)
            color: Qt.rgba(ThemManger.theme.black.r, ThemManger.theme.black.g, ThemManger.theme.black.b, 0.4)
        }
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: ScreenUtil.w(20)
        width: parent.width - ScreenUtil.w(40)
        spacing: (width - 5 * ScreenUtil.w(52)) / 4
        Repeater {
            model: bar.items
            delegate: Item {
                id: button
                required property var modelData
                required property int index
                readonly property bool selected: bar.controller.currentIndex === index
                objectName: "tabButton" + index
                width: ScreenUtil.w(52)
                height: ScreenUtil.w(52)

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.6)
                }
                GradientBorder {
                    anchors.fill: parent
                    visible: button.selected
                    radius: width / 2
                    borderWidth: ScreenUtil.w(1)
                }
                GradientIcon {
                    anchors.centerIn: parent
                    width: ScreenUtil.w(button.modelData.w)
                    height: ScreenUtil.w(button.modelData.h)
                    source: button.modelData.icon
                    gradient: button.selected
                    tint: Qt.rgba(ThemManger.theme.white.r, ThemManger.theme.white.g, ThemManger.theme.white.b, 0.8)
                }
                Rectangle {
                    objectName: "unreadDot"
                    visible: button.index === 1 && bar.controller.unreadAnnouncementCount > 0
                    width: ScreenUtil.w(10)
                    height: width
                    radius: width / 2
                    color: ThemManger.theme.accentColor
                    anchors.top: parent.top
                    anchors.right: parent.right
                }
                TapHandler { onTapped: bar.controller.changeCurrentPageIndex(button.index) }
            }
        }
    }
}
