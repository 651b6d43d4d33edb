import QtQuick
import Talvenor

// A text action of the app bar.
Text {
    id: action
    signal tapped()
    textFormat: Text.PlainText
    color: ThemManger.theme.titleTextColor
    font.pixelSize: ScreenUtil.sp(14)
    font.weight: Font.Medium
    MouseArea {
        anchors.fill: parent
        anchors.margins: -ScreenUtil.w(6)
        cursorShape: Qt.PointingHandCursor
        onClicked: action.tapped()
    }
}
