import QtQuick
import Talvenor

// A section title of the administration pages.
Text {
    readonly property var theme: ThemManger.theme
    textFormat: Text.PlainText
    color: theme.secondaryTextColor
    font.pixelSize: ScreenUtil.sp(13)
    font.weight: Font.Medium
    topPadding: ScreenUtil.w(8)
    bottomPadding: ScreenUtil.w(2)
}
