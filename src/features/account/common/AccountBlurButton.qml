import QtQuick
import Talvenor

// A translucent panel with a gradient frame and a title (the send-code and sign-in buttons).
Item {
    id: button
    property string title: ""
    property real fontSize: 14
    signal clicked()
    implicitHeight: ScreenUtil.h(46)
    opacity: tap.pressed ? 0.8 : 1

    Rectangle {
        anchors.fill: parent
        radius: ScreenUtil.w(12)
        color: Qt.rgba(1, 1, 1, 0.10)
    }
    GradientBorder {
        anchors.fill: parent
        radius: ScreenUtil.w(12)
        borderWidth: 1.5
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 12
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: ScreenUtil.sp(10)
        text: button.title
        color: "white"
        font.pixelSize: ScreenUtil.sp(button.fontSize)
        font.weight: Font.Bold
    }
    TNTap { id: tap; onTapped: button.clicked() }
}
