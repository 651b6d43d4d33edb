import QtQuick
import Qt5Compat.GraphicalEffects
import Talvenor

// A text painted through the palette gradient, left to right.
Item {
    id: root
    property alias text: label.text
    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        anchors.fill: parent
        textFormat: Text.PlainText
        color: "white"
        visible: false
    }
    LinearGradient {
        anchors.fill: parent
        source: label
        start: Qt.point(0, 0)
        end: Qt.point(width, 0)
        gradient: Gradient {
            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
        }
    }
}
