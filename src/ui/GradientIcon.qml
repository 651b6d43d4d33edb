pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A packaged picture drawn either in the palette gradient (left to right) or in one tint colour:
// recoloured once on the C++ side at the size it is shown (TNIconTint), so it keeps its colours
// under every renderer.
Item {
    id: icon
    property url source
    property bool gradient: false
    property color tint: "white"
    // The gradient's ends: the palette's gradient unless the caller needs its readable form.
    property color startColor: ThemManger.theme.gradientBStart
    property color endColor: ThemManger.theme.gradientBEnd

    Image {
        id: image
        anchors.fill: parent
        source: icon.gradient
                ? TNIconTint.gradient(icon.source, icon.startColor, icon.endColor)
                : TNIconTint.tinted(icon.source, icon.tint)
        sourceSize.width: Math.max(1, icon.width * 3)
        sourceSize.height: Math.max(1, icon.height * 3)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
