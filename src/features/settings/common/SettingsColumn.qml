import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The scrolling column of a settings page; the mouse wheel scrolls it.
Flickable {
    id: flick
    default property alias rows: column.data
    property real bottomSpace: ScreenUtil.w(40)
    anchors.fill: parent
    anchors.leftMargin: ScreenUtil.w(12)
    anchors.rightMargin: ScreenUtil.w(12)
    contentWidth: width
    contentHeight: column.implicitHeight + bottomSpace
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
    Column {
        id: column
        width: flick.width
        spacing: ScreenUtil.w(4)
    }
}
