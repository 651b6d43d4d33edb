import QtQuick
import QtQuick.Window
import Talvenor

// A round avatar. Until its picture has arrived, and when there is none or it cannot be shown,
// it is a circle of the palette's panel colour holding the first letter of `name`, or a person
// sign when there is no name: one rule for every avatar, never an empty or black circle.
// Lists show many of them, so it is three items: the circle, the letter and one picture, which
// is the round avatar once it is ready and the person sign while there is neither it nor a name.
Rectangle {
    id: root
    property string link
    property string name
    readonly property tnAppTheme theme: ThemManger.theme
    // The picture's TNNetworkImage status (Null, Loading, Ready, Error).
    readonly property int status: picture.status
    readonly property bool showsPicture: picture.status === TNNetworkImage.Ready
    readonly property string initial: name.trim().substring(0, 1).toUpperCase()
    implicitWidth: ScreenUtil.w(40)
    implicitHeight: implicitWidth
    radius: width / 2
    color: showsPicture ? "transparent" : theme.widgetColor
    border.width: showsPicture ? 0 : 1
    border.color: Qt.rgba(theme.secondaryTextColor.r, theme.secondaryTextColor.g, theme.secondaryTextColor.b, 0.35)

    TNNetworkImage {
        id: picture
        link: root.link
    }
    Text {
        anchors.centerIn: parent
        visible: !root.showsPicture && root.initial !== ""
        text: root.initial
        textFormat: Text.PlainText
        color: root.theme.secondaryTextColor
        font.pixelSize: Math.max(8, root.height * 0.4)
        font.weight: Font.Medium
    }
    Image {
        // The person sign, half the circle, recoloured once on the C++ side (TNIconTint).
        readonly property bool sign: !root.showsPicture && root.initial === ""
        anchors.centerIn: parent
        width: sign ? root.width * 0.5 : root.width
        height: width
        visible: root.showsPicture || sign
        source: root.showsPicture ? picture.roundSource
                                  : sign ? TNIconTint.tinted("qrc:/assets/images/personal.svg", root.theme.secondaryTextColor) : ""
        sourceSize.width: Math.max(1, Math.ceil(width * (sign ? 3 : Screen.devicePixelRatio)))
        sourceSize.height: Math.max(1, Math.ceil(width * (sign ? 3 : Screen.devicePixelRatio)))
        fillMode: sign ? Image.PreserveAspectFit : Image.PreserveAspectCrop
        asynchronous: !sign
        cache: true
        smooth: true
    }
}
