import QtQuick
import Talvenor

// A section heading of the people pages.
Text {
    textFormat: Text.PlainText
    color: ThemManger.theme.titleTextColor
    font: TNFont.st4
    topPadding: ScreenUtil.w(6)
}
