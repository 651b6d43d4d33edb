import QtQuick
import Talvenor

// One row of the chat settings: a rounded strip 20 units in from both sides in the palette's
// widget colour. Its children are laid out inside the padding.
Item {
    id: item
    property real rowHeight: 48
    property real radius: ScreenUtil.w(8)
    property bool tappable: true
    default property alias content: inner.data
    signal tapped()
    implicitHeight: ScreenUtil.w(rowHeight)
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(20)
        anchors.rightMargin: ScreenUtil.w(20)
        radius: item.radius
        color: ThemManger.theme.widgetColor
        Item {
            id: inner
            anchors.fill: parent
            anchors.leftMargin: ScreenUtil.w(15)
            anchors.rightMargin: ScreenUtil.w(15)
        }
        TNTap {
            enabled: item.tappable
            onTapped: item.tapped()
        }
    }
}
