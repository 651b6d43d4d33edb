import QtQuick
import QtQuick.Window
import Talvenor

// A round avatar. Until its picture has arrived, and when there is none or it cannot be shown,
// it is a circle of the palette's panel colour holding the first letter of `name`, or a person
// sign when there is no name: one rule for every avatar, never an empty or black circle. A
// picture the user has just picked (`file`, kept by the round picture keeper) shows over the
// network one; both are cut round on the C++ side, so they are round under every renderer.
Item {
    id: root
    property string link
    property url file
    property string name
    readonly property var theme: ThemManger.theme
    // The picture's TNNetworkImage status (Null, Loading, Ready, Error).
    readonly property int status: picture.status
    readonly property bool showsFile: picked.status === Image.Ready
    readonly property bool showsPicture: picture.status === TNNetworkImage.Ready || showsFile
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
    Image {
        id: picked
        objectName: "avatarFile"
        anchors.fill: parent
        visible: root.showsFile
        // A file outside the keeper's folder has no round form and is not shown.
        source: String(root.file) !== "" ? TNRoundPictures.round(root.file) : ""
        sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
