import QtQuick
import Talvenor

// A full-width button framed and lettered in the palette's accent colour (deleting).
Rectangle {
    id: button
    property string text
    signal tapped()
    readonly property var theme: ThemManger.theme
    implicitHeight: ScreenUtil.w(46)
    radius: ScreenUtil.w(8)
    color: "transparent"
    border.width: 1
    border.color: theme.accentColor
    Text {
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: button.theme.accentTextColor
        font.pixelSize: ScreenUtil.sp(16)
        font.weight: Font.Medium
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: button.tapped() }
}
