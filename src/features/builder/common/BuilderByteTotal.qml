import QtQuick
import Talvenor

// The AI-info byte total against its limit; in the accent colour once over it.
Text {
    property int total: 0
    property int limit: 30000
    text: Lang.t("sl_total_length") + ":" + total + "/" + limit
    textFormat: Text.PlainText
    color: total > limit ? ThemManger.theme.accentTextColor : ThemManger.theme.white
    font.pixelSize: ScreenUtil.sp(13)
    font.weight: Font.Medium
}
