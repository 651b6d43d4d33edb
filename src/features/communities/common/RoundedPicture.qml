pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A network picture clipped to a rounded rectangle.
Item {
    id: picture
    property string link: ""
    property real radius: width / 2

    TNImage {
        anchors.fill: parent
        link: picture.link
        radius: picture.radius
    }
}
