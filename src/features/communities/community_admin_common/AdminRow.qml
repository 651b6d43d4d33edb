import QtQuick
import Talvenor

// One row of the administration pages: a title on the left, an optional value, an arrow or a
// trailing control on the right; a tap anywhere runs `tapped` unless a trailing control takes it.
Rectangle {
    id: row
    property string title
    property string value: ""
    property bool arrow: true
    property bool checked: false
    default property alias trailing: trailingHolder.data
    readonly property var theme: ThemManger.theme
    signal tapped()

    implicitHeight: ScreenUtil.w(48)
    radius: ScreenUtil.w(6)
    color: hover.hovered ? Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.8)
                         : Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.5)

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: row.tapped() }

    Text {
        id: titleText
        anchors.left: parent.left
        anchors.leftMargin: ScreenUtil.w(12)
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.value === "" ? end.x - x - ScreenUtil.w(8) : row.width * 0.55)
        elide: Text.ElideRight
        text: row.title
        textFormat: Text.PlainText
        color: row.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(15)
        font.weight: Font.Medium
    }
    Text {
        anchors.left: titleText.right
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.right: end.left
        anchors.rightMargin: ScreenUtil.w(6)
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        maximumLineCount: 1
        text: row.value
        textFormat: Text.PlainText
        color: row.theme.secondaryTextColor
        font.pixelSize: ScreenUtil.sp(13)
    }
    Item {
        id: end
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(12)
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(trailingHolder.width, mark.shown ? mark.implicitWidth : 0)
        height: Math.max(trailingHolder.height, mark.implicitHeight)
        Item {
            id: trailingHolder
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
        Text {
            id: mark
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool shown: trailingHolder.children.length === 0 && (row.arrow || row.checked)
            visible: shown
            text: row.checked ? "\u2713" : "\u203A"
            color: row.checked ? row.theme.mainTextColor : row.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(row.checked ? 18 : 24)
        }
    }
}
