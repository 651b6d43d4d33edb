import QtQuick
import Talvenor

// The text action of an administration page's bar ("save"); dimmed while `busy`.
Text {
    id: action
    property bool busy: false
    signal tapped()
    readonly property var theme: ThemManger.theme
    textFormat: Text.PlainText
    color: busy ? theme.secondaryTextColor : theme.mainTextColor
    font.pixelSize: ScreenUtil.sp(15)
    font.weight: Font.Medium
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: if (!action.busy) action.tapped() }
}
