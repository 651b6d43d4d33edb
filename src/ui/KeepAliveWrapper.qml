import QtQuick

// Keeps a pager page or a list item alive when it scrolls out of view. Qt's list views destroy
// delegates that leave their cache area, so while `keepAlive` is true the wrapper widens the
// enclosing view's cache area to hold every item it has built; elsewhere it simply holds its
// child.
Item {
    id: wrapper
    property bool keepAlive: true
    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    readonly property Item enclosingView: ListView.view
    function apply() {
        if (enclosingView && keepAlive)
            (enclosingView as ListView).cacheBuffer = Math.max((enclosingView as ListView).cacheBuffer, 1000000)
    }
    onKeepAliveChanged: apply()
    Component.onCompleted: apply()

    Item {
        id: holder
        anchors.fill: parent
    }
}
