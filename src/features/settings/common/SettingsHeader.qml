import QtQuick
import Talvenor

// A section header over a group of rows.
Text {
    width: parent ? parent.width : 0
    topPadding: ScreenUtil.w(14)
    bottomPadding: ScreenUtil.w(4)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: ThemManger.theme.secondaryTextColor
    font.pixelSize: ScreenUtil.sp(12)
    font.weight: Font.Bold
}
