pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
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
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: picture.radius
        visible: false
    }
    TNImage {
        anchors.fill: parent
        link: picture.link
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: mask }
    }
}
