import QtQuick
import QtQuick.Window
import Talvenor

// A round avatar. Until its picture has arrived, and when there is none or it cannot be shown,
// it is a circle of the palette's panel colour holding the first letter of `name`, or a person
// sign when there is no name: one rule for every avatar, never an empty or black circle.
// Lists show many of them, so the avatar is one picture: the round avatar once it is ready, else
// its mark (circle and letter), drawn once per letter, palette and size on the C++ side
// (TNIconTint.avatarMark) and shared by every avatar showing it. A picture the user has just
// picked (`file`, kept by the round picture keeper) shows over the network one; both are cut
// round on the C++ side, so they are round under every renderer.
Item {
    id: root
    property string link
    property url file
    property string name
    readonly property tnAppTheme theme: ThemManger.theme
    // The picture's TNNetworkImage status (Null, Loading, Ready, Error).
    readonly property int status: picture.status
    // A file outside the keeper's folder has no round form and is not shown.
    readonly property string fileSource: String(file) !== "" ? TNRoundPictures.round(file) : ""
    property bool fileFailed: false
    readonly property bool usesFile: fileSource !== "" && !fileFailed
    readonly property bool showsFile: usesFile && shown.status === Image.Ready
    readonly property bool showsPicture: picture.status === TNNetworkImage.Ready || showsFile
    implicitWidth: ScreenUtil.w(40)
    implicitHeight: implicitWidth
    onFileChanged: fileFailed = false

    TNNetworkImage {
        id: picture
        link: root.link
    }
    Image {
        id: shown
        objectName: "avatarPicture"
        anchors.fill: parent
        source: root.usesFile ? root.fileSource
                : picture.status === TNNetworkImage.Ready
                ? picture.roundSource
                : TNIconTint.avatarMark(root.name, root.theme.widgetColor, root.theme.secondaryTextColor, Screen.devicePixelRatio)
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectCrop
        // The round pictures are cut off the UI thread; the mark is drawn at once.
        asynchronous: root.usesFile || picture.status === TNNetworkImage.Ready
        cache: true
        smooth: true
        // A picked file that cannot be read gives way to the network picture or the mark.
        onStatusChanged: if (status === Image.Error && root.usesFile) root.fileFailed = true
    }
}
