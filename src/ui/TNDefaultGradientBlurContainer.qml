import QtQuick
import Talvenor

// A frosted panel framed by the gradient border, with its children on top.
Item {
    id: box
    property real radius: 0
    property real borderWidth: 1
    property color color: "transparent"
    property color startColor: ThemManger.theme.gradientBStart
    property color endColor: ThemManger.theme.gradientBEnd
    default property alias content: holder.data

    TNGradientBoderContainer {
        anchors.fill: parent
        radius: box.radius
        borderWidth: box.borderWidth
        startColor: box.startColor
        endColor: box.endColor
    }
    TNBlurContainer {
        anchors.fill: parent
        radius: box.radius
        blur: 6
        Rectangle {
            anchors.fill: parent
            radius: box.radius
            color: box.color
        }
    }
    TNGradientBoderContainer {
        anchors.fill: parent
        radius: box.radius
        borderWidth: box.borderWidth
        startColor: box.startColor
        endColor: box.endColor
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
