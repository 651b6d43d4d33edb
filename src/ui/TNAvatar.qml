import QtQuick
import QtQuick.Window
import Talvenor

// A round avatar. Until its picture has arrived, and when there is none or it cannot be shown,
// it is a circle of the palette's panel colour holding the first letter of `name`, or a person
// sign when there is no name: one rule for every avatar, never an empty or black circle.
// Lists show many of them, so the avatar is one picture: the round avatar once it is ready, else
// its mark (circle and letter), drawn once per letter, palette and size on the C++ side
// (TNIconTint.avatarMark) and shared by every avatar showing it.
Item {
    id: root
    property string link
    property string name
    readonly property tnAppTheme theme: ThemManger.theme
    // The picture's TNNetworkImage status (Null, Loading, Ready, Error).
    readonly property int status: picture.status
    readonly property bool showsPicture: picture.status === TNNetworkImage.Ready
    implicitWidth: ScreenUtil.w(40)
    implicitHeight: implicitWidth

    TNNetworkImage {
        id: picture
        link: root.link
    }
    Image {
        objectName: "avatarPicture"
        anchors.fill: parent
        source: root.showsPicture ? picture.roundSource
                                  : TNIconTint.avatarMark(root.name, root.theme.widgetColor, root.theme.secondaryTextColor, Screen.devicePixelRatio)
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectCrop
        // The round picture is cut off the UI thread; the mark is drawn at once.
        asynchronous: root.showsPicture
        cache: true
        smooth: true
    }
}
