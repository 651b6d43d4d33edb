import QtQuick
import Talvenor

// One settings row, tapped as a whole: the title at the left; at the right an optional text, an
// optional custom element and the arrow (or the check mark of a choice row).
Rectangle {
    id: cell
    property string title
    property string trailingText
    property color trailingColor: theme.secondaryTextColor
    property bool gradientText: false
    property bool showArrow: true
    property bool checked: false
    property bool checkable: false
    default property alias trailing: custom.data
    signal tapped()
    readonly property var theme: ThemManger.theme

    width: parent ? parent.width : 0
    implicitHeight: Math.max(ScreenUtil.w(52), titleText.implicitHeight + ScreenUtil.w(16))
    radius: ScreenUtil.w(6)
    color: area.pressed ? Qt.darker(theme.widgetColor, 1.1) : theme.widgetColor

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: cell.tapped()
    }
    Text {
        id: titleText
        anchors.left: parent.left
        anchors.leftMargin: ScreenUtil.w(14)
        anchors.right: rightRow.left
        anchors.rightMargin: ScreenUtil.w(8)
        anchors.verticalCenter: parent.verticalCenter
        text: cell.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: cell.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(16)
        font.weight: Font.Medium
    }
    Row {
        id: rightRow
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(12)
        anchors.verticalCenter: parent.verticalCenter
        spacing: ScreenUtil.w(6)
        Text {
            objectName: "cellTrailingText"
            visible: cell.trailingText !== "" && !cell.gradientText
            width: Math.min(implicitWidth, cell.width * 0.5)
            anchors.verticalCenter: parent.verticalCenter
            text: cell.trailingText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            color: cell.trailingColor
            font.pixelSize: ScreenUtil.sp(14)
        }
        GradientText {
            visible: cell.trailingText !== "" && cell.gradientText
            anchors.verticalCenter: parent.verticalCenter
            text: cell.trailingText
            font.pixelSize: ScreenUtil.sp(14)
            font.weight: Font.Bold
        }
        Item {
            id: custom
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
        TintedIcon {
            visible: cell.showArrow && !cell.checkable
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(14)
            height: ScreenUtil.w(14)
            source: "qrc:/assets/images/enterIcon.svg"
            color: cell.theme.titleTextColor
        }
        Text {
            objectName: "cellCheck"
            visible: cell.checkable && cell.checked
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2713"
            color: cell.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
            font.weight: Font.Bold
        }
    }
}
