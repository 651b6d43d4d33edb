pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.App

// The floating bar: the page content behind it blurred under a dark veil, in a rounded panel,
// with five round icon buttons. The selected button shows the palette gradient in its ring and
// its icon; the communities button carries the unread-announcement dot.
Item {
    id: bar
    required property RootTabbarController controller
    required property var items
    // The content the bar floats over (a sibling of the bar); drawn blurred behind it.
    property Item blurSource: null
    readonly property real radius: ScreenUtil.w(10)

    // The part of the content under the bar, blurred and clipped to the panel's corners. Built
    // after the window's first frame, so that frame shows the veiled panel at once; from then on
    // the texture follows the content below (it is redrawn only when that content changes).
    property bool blurReady: false
    Connections {
        target: bar.Window.window
        enabled: !bar.blurReady
        function onFrameSwapped() { bar.blurReady = true }
    }
    TNBackdropBlur {
        anchors.fill: parent
        visible: bar.blurReady
        sourceItem: bar.blurReady ? bar.blurSource : null
        deviation: ScreenUtil.w(6)
        radius: bar.radius
    }
    Rectangle {
        objectName: "navbarPanel"
        anchors.fill: parent
        radius: bar.radius
        color: Qt.rgba(ThemManger.theme.black.r, ThemManger.theme.black.g, ThemManger.theme.black.b, 0.4)
        border.width: 1
        border.color: Qt.rgba(ThemManger.theme.white.r, ThemManger.theme.white.g, ThemManger.theme.white.b, 0.06)
    }

    // The bar takes its own presses and clicks, on and between the buttons: the page under it
    // must not react to them too. The wheel still scrolls the page below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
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
                    color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g,
                                   ThemManger.theme.widgetColor.b, 0.6)
                }
                GradientBorder {
                    anchors.fill: parent
                    visible: button.selected
                    radius: width / 2
                    borderWidth: Math.max(1, ScreenUtil.w(1))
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
                    x: parent.width - width - ScreenUtil.w(4)
                    y: ScreenUtil.w(4)
                }
                // A tap handler here would let tap handlers under the bar see the tap too.
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.controller.changeCurrentPageIndex(button.index)
                }
            }
        }
    }
}
