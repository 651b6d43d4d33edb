import QtQuick
import Talvenor

// The picture at the top of the scene storyline pages, 251 high, fading with `progress` and
// fading at its foot into the page's background.
Item {
    id: picture
    property string link
    property real progress: 0
    signal tapped()
    height: 251
    TNImage {
        anchors.fill: parent
        link: picture.link
        opacity: 1 - picture.progress
    }
    Rectangle {
        anchors.fill: parent
        visible: picture.link === ""
        color: ThemManger.theme.widgetColor
        opacity: 1 - picture.progress
    }
    Rectangle {
        objectName: "sceneStoryPictureBand"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 160
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: ThemManger.theme.backgroundColor }
        }
        MouseArea { anchors.fill: parent; onClicked: picture.tapped() }
    }
}
