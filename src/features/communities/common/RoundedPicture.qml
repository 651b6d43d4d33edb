pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Qt5Compat.GraphicalEffects

// A network picture clipped to a rounded rectangle.
Item {
    id: picture
    property string link: ""
    property real radius: width / 2

    Rectangle { id: mask; anchors.fill: parent; radius: picture.radius; visible: false }
    TNImage {
        anchors.fill: parent
        link: picture.link
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: mask }
    }
}
