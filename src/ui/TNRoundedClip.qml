import QtQuick

// A layer effect clipping an item to rounded corners of `radius` (an oval at half the shorter
// side), drawn by our own shader:  layer.enabled: true; layer.effect: TNRoundedClip { radius: r }
ShaderEffect {
    property real radius: 0
    property vector2d size: Qt.vector2d(width, height)
    fragmentShader: "qrc:/shaders/roundedclip.frag.qsb"
}
