pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A packaged picture drawn in one colour.
Item {
    id: icon
    property url source
    property color color: "white"
    property int fillMode: Image.PreserveAspectFit

    Image {
        id: image
        anchors.fill: parent
        source: icon.source
        fillMode: icon.fillMode
        sourceSize.width: Math.max(1, icon.width * 3)
        sourceSize.height: Math.max(1, icon.height * 3)
        smooth: true
        // The software renderer draws no layer effect: there the item draws as it is.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: TNTint { tint: icon.color }
    }
}
