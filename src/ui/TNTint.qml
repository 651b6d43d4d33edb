import QtQuick

// A layer effect recolouring an item, drawn by our own shader: its colours mixed towards `tint`
// by the tint's alpha (alpha kept), or with `gradient` true its shape filled with a
// left-to-right gradient from `startColor` to `endColor`.
//   layer.enabled: true; layer.effect: TNTint { tint: "white" }
ShaderEffect {
    property color tint: "white"
    property bool gradient: false
    property color startColor: "white"
    property color endColor: "white"
    readonly property vector4d tintValue: Qt.vector4d(tint.r, tint.g, tint.b, tint.a)
    readonly property vector4d startValue: Qt.vector4d(startColor.r, startColor.g, startColor.b, startColor.a)
    readonly property vector4d endValue: Qt.vector4d(endColor.r, endColor.g, endColor.b, endColor.a)
    readonly property real gradientValue: gradient ? 1 : 0
    fragmentShader: "qrc:/shaders/tint.frag.qsb"
}
