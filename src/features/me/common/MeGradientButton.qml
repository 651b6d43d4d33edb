import QtQuick
import Talvenor

// A rounded, gradient-framed button whose label is painted with the palette gradient.
TNDefaultGradientBlurContainer {
    id: button
    property string label
    signal clicked()
    radius: height / 2
    color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, hover.hovered ? 0.95 : 0.8)
    height: ScreenUtil.w(44)
    activeFocusOnTab: true
    Keys.onReturnPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()

    // A label longer than the button (another language, a larger text size) shrinks to fit.
    GradientText {
        anchors.centerIn: parent
        width: button.width - ScreenUtil.w(16)
        height: button.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        text: button.label
        font: TNFont.st3
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: button.clicked() }
}
