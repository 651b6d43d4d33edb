pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// One role row of the builder's lists: round avatar (with the unpublished mark when asked), "#"
// ID, name and one line of description.
Item {
    id: cell
    property string avatar
    property string roleId
    property string name
    property string desc
    property string publicState: "1"
    property bool showPublicState: false
    signal tapped()
    implicitHeight: ScreenUtil.w(72)

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: ScreenUtil.w(6)
        radius: ScreenUtil.w(10)
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b,
                       hover.hovered ? 0.8 : 0.5)

        TNAvatar {
            id: avatarImage
            x: ScreenUtil.w(8)
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(52)
            height: width
            link: cell.avatar
            name: cell.name
        }
        Rectangle {
            objectName: "unpublishedMark"
            visible: cell.showPublicState && cell.publicState === "0"
            anchors.right: avatarImage.right
            anchors.bottom: avatarImage.bottom
            width: ScreenUtil.w(18)
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.55)
            Image {
                anchors.centerIn: parent
                width: ScreenUtil.w(12)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: "qrc:/assets/images/unpublished.svg"
            }
        }
        Column {
            anchors.left: avatarImage.right
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(10)
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: "#" + cell.roleId
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: ThemManger.theme.secondaryTextColor
                font: TNFont.st7
            }
            Text {
                width: parent.width
                text: cell.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: ThemManger.theme.titleTextColor
                font: TNFont.st4medium
            }
            Text {
                width: parent.width
                text: cell.desc
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: ThemManger.theme.bodyColor
                font: TNFont.st5
            }
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TNTap { onTapped: cell.tapped() }
    }
}
