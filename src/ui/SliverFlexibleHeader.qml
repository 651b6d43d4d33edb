import QtQuick
import Talvenor

// A list header 250 high at rest that grows while the list is pulled beyond its top. Put it as a
// ListView's header and set `list`; the content (the children) receives `headerHeight` and
// `direction` through the properties below.
Item {
    id: header
    property Flickable list: null
    property real visibleExtent: 250
    readonly property real headerHeight: layout.height
    readonly property int direction: layout.direction
    default property alias content: holder.data

    width: list ? list.width : 0
    height: visibleExtent

    TNFlexibleHeaderLayout {
        id: layout
        visibleExtent: header.visibleExtent
    }
    function relayout() {
        if (!list)
            return
        const offset = list.contentY - list.originY
        layout.layout(offset, Math.max(0, list.height), list.dragging || list.flicking)
    }
    Connections {
        target: header.list
        function onContentYChanged() { header.relayout() }
        function onDraggingChanged() { header.relayout() }
    }
    Component.onCompleted: relayout()

    Item {
        id: holder
        width: parent.width
        y: layout.paintOrigin
        height: layout.height
        visible: layout.visible
    }
}
