import QtQuick
import Talvenor

// A settings row: a title on the left and a trailing element on the right.
Rectangle {
    id: row
    property string title
    default property alias trailing: trailingHolder.data
    readonly property var theme: ThemManger.theme
    implicitHeight: ScreenUtil.w(48)
    radius: ScreenUtil.w(6)
    color: Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.5)

    Text {
        anchors.left: parent.left
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        color: row.theme.titleTextColor
        font.pixelSize: ScreenUtil.w(16)
        font.weight: Font.Medium
    }
    Item {
        id: trailingHolder
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(10)
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
