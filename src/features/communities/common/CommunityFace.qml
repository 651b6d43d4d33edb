pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A community's or member's picture with rounded corners; without a picture (or while it loads)
// a gradient tile with the community mark, or the first letter of a name when one is given.
Item {
    id: face
    property string link: ""
    property string name: ""
    property real radius: width / 2
    readonly property var theme: ThemManger.theme

    Rectangle {
        anchors.fill: parent
        radius: face.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: face.theme.gradientBStart }
            GradientStop { position: 1; color: face.theme.gradientBEnd }
        }
    }
    TintedIcon {
        anchors.centerIn: parent
        visible: face.name === ""
        width: parent.width * 0.55
        height: width * 22 / 35
        source: "qrc:/assets/images/community_icon.svg"
        color: face.theme.onMainColor
    }
    Text {
        anchors.centerIn: parent
        visible: face.name !== ""
        text: face.name.substring(0, 1).toUpperCase()
        textFormat: Text.PlainText
        color: face.theme.onMainColor
        font.pixelSize: face.height * 0.42
        font.weight: Font.Bold
    }
    RoundedPicture {
        anchors.fill: parent
        visible: face.link !== ""
        link: face.link
        radius: face.radius
    }
}
