import QtQuick

// A radial gradient of two colours, drawn by our own shader: `startColor` at the centre (the
// item's middle moved by the offsets) fading to `endColor` at the ellipse of the two radii.
ShaderEffect {
    property real horizontalOffset: 0
    property real verticalOffset: 0
    property real horizontalRadius: width
    property real verticalRadius: height
    property color startColor: "white"
    property color endColor: "black"

    readonly property vector2d size: Qt.vector2d(width, height)
    readonly property vector2d centre: Qt.vector2d(width / 2 + horizontalOffset, height / 2 + verticalOffset)
    readonly property vector2d radii: Qt.vector2d(Math.max(1e-3, Math.abs(horizontalRadius)), Math.max(1e-3, Math.abs(verticalRadius)))
    fragmentShader: "qrc:/shaders/radialgradient.frag.qsb"
}
