import QtQuick
import Talvenor

// An on/off switch that keeps no state: it shows `value`, and a tap hands back the value it
// showed (the owner stores the opposite and rebuilds it).
Item {
    id: control
    property bool value: false
    signal changed(bool value)
    readonly property var theme: ThemManger.theme

    implicitWidth: ScreenUtil.w(40)
    implicitHeight: ScreenUtil.w(24)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(control.theme.white.r, control.theme.white.g, control.theme.white.b, 0.2)
        opacity: control.value ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        opacity: control.value ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: control.theme.gradientBStart }
            GradientStop { position: 1; color: control.theme.gradientBEnd }
        }
    }
    Rectangle {
        id: knob
        objectName: "switchKnob"
        width: ScreenUtil.w(18)
        height: width
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        x: control.value ? control.width - width - ScreenUtil.w(3) : ScreenUtil.w(3)
        color: Qt.rgba(1, 1, 1, 0.7)
        Behavior on x { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: control.changed(control.value)
    }
}
