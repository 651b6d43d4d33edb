import QtQuick
import Talvenor

// The wide gradient button: 48 w high; the default width 300 is taken as 300 w, any other width
// is in pixels.
Item {
    id: button
    property string title
    property real buttonWidth: 300
    signal tapped()
    readonly property var theme: ThemManger.theme

    implicitWidth: buttonWidth === 300 ? ScreenUtil.w(300) : buttonWidth
    implicitHeight: ScreenUtil.w(48)

    TNDefaultGradientBlurContainer {
        anchors.fill: parent
        radius: ScreenUtil.w(8)
        borderWidth: ScreenUtil.w(1)
        color: Qt.rgba(button.theme.widgetColor.r, button.theme.widgetColor.g, button.theme.widgetColor.b, 0.5)
        GradientText {
            anchors.centerIn: parent
            text: button.title
            font.pixelSize: ScreenUtil.sp(18)
            font.weight: Font.Bold
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
