pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// One person as a row: round avatar, name (the ID when there is none) and a line below; an online
// dot when showStatus is set and the status is 1.
Rectangle {
    id: cell
    property string avatar
    property string userID
    property string name
    property string signature
    property bool showStatus: false
    property int status: 0
    signal tapped()
    readonly property var theme: ThemManger.theme

    height: ScreenUtil.w(66)
    radius: ScreenUtil.w(10)
    color: hover.hovered ? Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.8)
                         : Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.5)

    Item {
        id: face
        x: ScreenUtil.w(10)
        anchors.verticalCenter: parent.verticalCenter
        width: ScreenUtil.w(52)
        height: width
        TNAvatar {
            anchors.fill: parent
            link: cell.avatar
            name: cell.name !== "" ? cell.name : cell.userID
        }
        Rectangle {
            objectName: "onlineDot_" + cell.userID
            visible: cell.showStatus && cell.status === 1
            width: ScreenUtil.w(16)
            height: width
            radius: width / 2
            x: parent.width - width + ScreenUtil.w(5)
            y: -ScreenUtil.w(2)
            color: "#3ED178"
            border.width: 1
            border.color: "white"
        }
    }
    Column {
        anchors { left: face.right; leftMargin: ScreenUtil.w(12); right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
        spacing: ScreenUtil.w(6)
        Text {
            width: parent.width
            text: cell.name !== "" ? cell.name : cell.userID
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: cell.theme.titleTextColor
            font: TNFont.st4medium
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: cell.signature
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: cell.theme.secondaryTextColor
            font: TNFont.st5medium
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: cell.tapped() }
}
