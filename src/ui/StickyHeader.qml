import QtQuick

// A list header whose content fills its whole space; pinned when the ListView's
// headerPositioning is ListView.OverlayHeader (the callers' "pinned and floating" header).
Item {
    id: header
    property real minExtent: 0
    property real maxExtent: 0
    default property alias content: holder.data
    implicitHeight: Math.max(minExtent, maxExtent)
    z: 2
    Item {
        id: holder
        anchors.fill: parent
    }
}
