pragma ComponentBehavior: Bound
import QtQuick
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
        // The software renderer draws no layer effect: there the item draws as it is.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: TNTint {
            tint: icon.tint
            gradient: icon.gradient
            startColor: ThemManger.theme.gradientBStart
            endColor: ThemManger.theme.gradientBEnd
        }
    }
}
