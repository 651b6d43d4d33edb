import QtQuick
import Talvenor

// A field label: 12 text units, bold, body colour.
Text {
    textFormat: Text.PlainText
    color: ThemManger.theme.bodyColor
    font.pixelSize: ScreenUtil.sp(12)
    font.weight: Font.Bold
}
