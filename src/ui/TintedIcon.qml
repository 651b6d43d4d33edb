import QtQuick
import Qt5Compat.GraphicalEffects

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
        visible: false
    }
    ColorOverlay {
        anchors.fill: image
        source: image
        color: icon.color
    }
}
