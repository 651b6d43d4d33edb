import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The slider track of the chat's placement editor and sheets: the whole length of the slider
// (no inset for the thumb), `trackHeight` thick (1 when unset) and centred across it, the active
// part (from the minimum to the thumb) as thick as the rest. With `gradientLine` a line in the
// palette's gradient lies under both parts. Set it as a Slider's background.
Item {
    id: track
    required property Slider slider
    property real trackHeight: 1
    property color activeColor: "transparent"
    property color inactiveColor: "transparent"
    property bool gradientLine: false

    readonly property bool vertical: slider.orientation === Qt.Vertical
    readonly property real thickness: trackHeight > 0 ? trackHeight : 1
    // The preferred rectangle, in the slider's coordinates.
    readonly property rect preferredRect: vertical
        ? Qt.rect((slider.width - thickness) / 2, 0, thickness, slider.height)
        : Qt.rect(0, (slider.height - thickness) / 2, slider.width, thickness)

    x: 0
    y: 0
    width: slider.width
    height: slider.height

    Rectangle {
        objectName: "trackLine"
        x: track.preferredRect.x; y: track.preferredRect.y
        width: track.preferredRect.width; height: track.preferredRect.height
        radius: track.thickness >= 2 ? track.thickness / 2 : 0
        color: track.inactiveColor
        Rectangle {
            anchors.fill: parent
            visible: track.gradientLine
            radius: parent.radius
            gradient: Gradient {
                orientation: track.vertical ? Gradient.Vertical : Gradient.Horizontal
                GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
            }
        }
    }
    Rectangle {
        objectName: "trackActive"
        readonly property real length: track.slider.position * (track.vertical ? track.preferredRect.height : track.preferredRect.width)
        x: track.preferredRect.x
        y: track.vertical ? track.preferredRect.y + track.preferredRect.height - length : track.preferredRect.y
        width: track.vertical ? track.preferredRect.width : length
        height: track.vertical ? length : track.preferredRect.height
        radius: track.thickness >= 2 ? track.thickness / 2 : 0
        color: track.activeColor
    }
}
