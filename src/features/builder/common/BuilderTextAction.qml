import QtQuick
import Talvenor

// A text action of the app bar.
Text {
    id: action
    signal tapped()
    // One line where a short label fits at the largest text size ("SaveDraft" in Japanese), two
    // at most, so the bar's title keeps its room beside the actions.
    width: Math.min(implicitWidth, ScreenUtil.w(96))
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    horizontalAlignment: Text.AlignHCenter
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
