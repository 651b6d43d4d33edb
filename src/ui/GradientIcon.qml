import QtQuick
import Qt5Compat.GraphicalEffects
import Talvenor

// A packaged picture drawn either in the palette gradient or in one tint colour.
Item {
    id: icon
    property url source
    property bool gradient: false
    property color tint: "white"

    Image {
        id: image
        anchors.fill: parent
        source: icon.source
        sourceSize.width: Math.max(1, icon.width * 3)
        sourceSize.height: Math.max(1, icon.height * 3)
        fillMode: Image.PreserveAspectFit
        visible: false
    }
    ColorOverlay {
        anchors.fill: parent
        visible: !icon.gradient
        source: image
        color: icon.tint
    }
    LinearGradient {
        anchors.fill: parent
        visible: icon.gradient
        source: image
        start: Qt.point(0, 0)
        end: Qt.point(width, 0)
        gradient: Gradient {
            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
        }
    }
}
