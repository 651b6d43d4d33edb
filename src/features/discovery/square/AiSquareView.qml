pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Talvenor
import Talvenor.Discovery

// The character square: tabs of roles and scenes under a glow of the palette.
TNBaseGetXView {
    id: view
    required property AiSquareController controller
    needAppBar: false

    TNRadialGradient {
        anchors.fill: parent
        opacity: 0.6
        horizontalOffset: view.controller.selectedIndex === 0 ? -width / 2 : width / 2
        verticalOffset: -height / 2
        horizontalRadius: width * 0.8
        verticalRadius: width * 0.8
        Behavior on horizontalOffset { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        startColor: view.controller.selectedIndex === 0 ? ThemManger.theme.gradientBStart : ThemManger.theme.gradientBEnd
        endColor: ThemManger.theme.backgroundColor
    }

    Row {
        id: tabBar
        anchors.horizontalCenter: parent.horizontalCenter
        height: 56
        spacing: ScreenUtil.w(28)
        Repeater {
            model: ["ai_actor", "scene_square"]
            delegate: Item {
                id: tabTitle
                required property string modelData
                required property int index
                objectName: "squareTab" + index
                width: label.implicitWidth + ScreenUtil.w(8)
                height: 56
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: Lang.t(tabTitle.modelData)
                    textFormat: Text.PlainText
                    color: ThemManger.theme.titleTextColor
                    opacity: view.controller.selectedIndex === tabTitle.index ? 1 : 0.5
                    font: TNFont.st2
                }
                Rectangle {
                    visible: view.controller.selectedIndex === tabTitle.index
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    width: ScreenUtil.w(20)
                    height: 3
                    radius: 1.5
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                        GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                    }
                }
                TNTap { onTapped: view.controller.selectTab(tabTitle.index) }
            }
        }
    }

    StackLayout {
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: view.controller.selectedIndex
        AiSquareSubView { objectName: "squareRolesPage"; tab: view.controller.roles; square: view.controller }
        AiSquareSubView { objectName: "squareScenesPage"; tab: view.controller.scenes; square: view.controller }
    }
}
