import QtQuick
import Talvenor

// The wide button of the account pages: the palette's gradient with a white bold title.
Item {
    id: button
    property string title: ""
    property real fontSize: 16
    property bool enabled: true
    signal clicked()
    implicitHeight: ScreenUtil.h(48)
    opacity: enabled ? (tap.pressed ? 0.8 : 1) : 0.5

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
        }
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: button.title
        color: ThemManger.theme.onMainColor
        font.pixelSize: ScreenUtil.sp(button.fontSize)
        font.weight: Font.Bold
    }
    TNTap {
        id: tap
        enabled: button.enabled
        onTapped: button.clicked()
    }
}
