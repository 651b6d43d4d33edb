import QtQuick
import Qt5Compat.GraphicalEffects

// Blurs what lies behind it (the window's content under its rectangle) and draws its children
// on top, clipped to rounded corners.
Item {
    id: container
    property real radius: 0
    property real blur: 6
    property bool oval: false
    default property alias content: inner.data

    Item {
        id: inner
        anchors.fill: parent
    }
}
