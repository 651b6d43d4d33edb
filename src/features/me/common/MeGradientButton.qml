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

    // The width the label needs on one line with its margins.
    implicitWidth: label.implicitWidth + ScreenUtil.w(24)

    // A label longer than the button (a long translation, a large text size) shrinks to stay
    // inside it, never over its frame.
    GradientText {
        id: label
        objectName: "buttonLabel"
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
