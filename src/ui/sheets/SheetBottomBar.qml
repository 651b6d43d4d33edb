import QtQuick
import Talvenor

// The bottom bar of the shared sheets: window-wide, 55 w high, a faint top line and a label.
Item {
    id: bar
    property string label
    signal tapped()
    readonly property var theme: ThemManger.theme
    implicitHeight: ScreenUtil.w(55)
    height: implicitHeight

    Rectangle {
        width: parent.width
        height: ScreenUtil.w(1)
        color: Qt.rgba(bar.theme.white.r, bar.theme.white.g, bar.theme.white.b, 0.2)
    }
    Text {
        anchors.centerIn: parent
        text: bar.label
        textFormat: Text.PlainText
        color: bar.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(16)
        font.weight: Font.Bold
    }
    MouseArea {
        objectName: "sheetBottomBar"
        anchors.fill: parent
        onClicked: bar.tapped()
    }
}
