import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The round thumb of the chat's sliders (radius 6 design units, in the palette's white).
Rectangle {
    required property Slider slider
    readonly property bool vertical: slider.orientation === Qt.Vertical
    implicitWidth: ScreenUtil.w(12)
    implicitHeight: implicitWidth
    width: implicitWidth
    height: implicitHeight
    radius: width / 2
    color: ThemManger.theme.white
    x: vertical ? (slider.width - width) / 2 : slider.visualPosition * (slider.width - width)
    y: vertical ? slider.visualPosition * (slider.height - height) : (slider.height - height) / 2
}
