import QtQuick
import Talvenor

// An empty box whose border is painted with a gradient (the palette's by default); no border at
// all when borderWidth is 0 or less.
Item {
    id: box
    property real radius: 0
    property real borderWidth: 1
    property color startColor: ThemManger.theme.gradientBStart
    property color endColor: ThemManger.theme.gradientBEnd

    GradientBorder {
        anchors.fill: parent
        visible: box.borderWidth > 0
        radius: box.radius
        borderWidth: Math.max(0, box.borderWidth)
        startColor: box.startColor
        endColor: box.endColor
    }
}
