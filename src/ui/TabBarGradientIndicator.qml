import QtQuick
import Talvenor

// The underline of a selected tab: a bar 40 w long that starts 4 w left of the tab's content,
// centred on its bottom edge, filled with a horizontal gradient.
Rectangle {
    id: bar
    property Item tab: null
    property real thickness: ScreenUtil.w(4)
    property color startColor: ThemManger.theme.gradientBStart
    property color endColor: ThemManger.theme.gradientBEnd
    x: tab ? tab.x - ScreenUtil.w(4) : 0
    y: tab ? tab.y + tab.height - thickness / 2 : 0
    width: ScreenUtil.w(40)
    height: thickness
    radius: thickness / 2
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: bar.startColor }
        GradientStop { position: 1; color: bar.endColor }
    }
}
