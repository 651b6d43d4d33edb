import QtQuick
import Talvenor

// A thin bar filled from the left to `progress` (0 to 1) with the palette gradient.
Item {
    id: bar
    property real progress: 0
    height: ScreenUtil.w(4)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(ThemManger.theme.black.r, ThemManger.theme.black.g, ThemManger.theme.black.b, 0.4)
    }
    Rectangle {
        height: parent.height
        width: parent.width * Math.max(0, Math.min(1, bar.progress))
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
        }
    }
}
