import QtQuick
import Talvenor

// A row of the sheets' menus: round icon, title (and subtitle), the arrow. A tap on the title
// area runs `tapped`; with `wholeRow` the icon and arrow react too.
Item {
    id: row
    property string icon
    property bool tintIcon: true
    property real iconSize: ScreenUtil.w(30)
    property real indent: 0
    property string title
    property string subtitle
    property bool wholeRow: false
    signal tapped()
    readonly property var theme: ThemManger.theme
    width: parent ? parent.width : 0
    implicitHeight: Math.max(iconSize, texts.implicitHeight) + ScreenUtil.w(16)

    Item {
        id: iconBox
        x: row.indent
        width: row.iconSize
        height: row.iconSize
        anchors.verticalCenter: parent.verticalCenter
        TintedIcon {
            anchors.fill: parent
            visible: row.tintIcon
            source: row.icon
            color: row.theme.titleTextColor
        }
        Image {
            anchors.fill: parent
            visible: !row.tintIcon
            source: row.icon
            sourceSize.width: 96
            sourceSize.height: 96
        }
    }
    Column {
        id: texts
        anchors.left: iconBox.right
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        Text {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            color: row.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: row.subtitle !== ""
            text: row.subtitle
            textFormat: Text.PlainText
            color: row.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(12)
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
    }
    MouseArea {
        anchors.fill: texts
        enabled: !row.wholeRow
        onClicked: row.tapped()
    }
    TintedIcon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(20)
        anchors.verticalCenter: parent.verticalCenter
        width: ScreenUtil.w(8)
        height: ScreenUtil.w(14)
        source: "qrc:/assets/images/enterIcon.svg"
        color: row.theme.titleTextColor
    }
    MouseArea {
        anchors.fill: parent
        enabled: row.wholeRow
        onClicked: row.tapped()
    }
}
