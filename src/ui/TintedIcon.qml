pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A packaged picture drawn in one colour: recoloured once on the C++ side at the size it is
// shown (TNIconTint), so it keeps its colour under every renderer.
Item {
    id: icon
    property url source
    property color color: "white"
    property int fillMode: Image.PreserveAspectFit

    Image {
        id: image
        anchors.fill: parent
        source: TNIconTint.tinted(icon.source, icon.color)
        fillMode: icon.fillMode
        sourceSize.width: Math.max(1, icon.width * 3)
        sourceSize.height: Math.max(1, icon.height * 3)
        smooth: true
    }
}
