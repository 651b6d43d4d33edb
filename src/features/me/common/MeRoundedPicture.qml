pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A network picture with rounded corners over the palette's widget colour.
Item {
    id: picture
    property string link
    property real radius: ScreenUtil.w(8)
    property color backing: ThemManger.theme.backgroundColor

    Rectangle {
        anchors.fill: parent
        radius: picture.radius
        color: picture.backing
    }
    TNImage {
        anchors.fill: parent
        link: picture.link
        radius: picture.radius
    }
}
