pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A text painted through the palette gradient, left to right.
Item {
    id: root
    property alias text: label.text
    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment
    // Text.HorizontalFit with a width set: a long label shrinks (down to minimumPixelSize) to fit.
    property alias fontSizeMode: label.fontSizeMode
    property alias minimumPixelSize: label.minimumPixelSize
    // The gradient's ends: the palette's gradient made readable on the page; a label on a surface
    // of its own (a panel that is dark in every palette) gives the pair that reads there.
    property color startColor: ThemManger.theme.gradientTextStart
    property color endColor: ThemManger.theme.gradientTextEnd
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        anchors.fill: parent
        textFormat: Text.PlainText
        // The software renderer draws no layer effect: there the text takes the gradient's first
        // colour in its readable form, as white (or the pale gradient itself) would vanish on a
        // light palette.
        color: layer.enabled ? "white" : root.startColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: TNTint {
            gradient: true
            startColor: root.startColor
            endColor: root.endColor
        }
    }
}
