import QtQuick
import Talvenor

// A round avatar. Until its picture has arrived, and when there is none or it cannot be shown,
// it is a circle of the palette's panel colour holding the first letter of `name`, or a person
// sign when there is no name: one rule for every avatar, never an empty or black circle.
Item {
    id: root
    property string link
    property string name
    readonly property var theme: ThemManger.theme
    // The picture's TNNetworkImage status (Null, Loading, Ready, Error).
    readonly property int status: picture.status
    readonly property bool showsPicture: picture.status === TNNetworkImage.Ready
    implicitWidth: ScreenUtil.w(40)
    implicitHeight: implicitWidth

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !root.showsPicture
        color: root.theme.widgetColor
        border.width: 1
        border.color: Qt.rgba(root.theme.secondaryTextColor.r, root.theme.secondaryTextColor.g, root.theme.secondaryTextColor.b, 0.35)
        Text {
            anchors.centerIn: parent
            visible: root.name.trim() !== ""
            text: root.name.trim().substring(0, 1).toUpperCase()
            textFormat: Text.PlainText
            color: root.theme.secondaryTextColor
            font.pixelSize: Math.max(8, root.height * 0.4)
            font.weight: Font.Medium
        }
        TintedIcon {
            anchors.centerIn: parent
            visible: root.name.trim() === ""
            width: parent.width * 0.5
            height: width
            source: "qrc:/assets/images/personal.svg"
            color: root.theme.secondaryTextColor
        }
    }
    TNImage {
        id: picture
        anchors.fill: parent
        link: root.link
        round: true
    }
}
