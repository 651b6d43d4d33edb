import QtQuick
import Talvenor

// A form label; a required one starts with a "*" in the accent colour.
Row {
    id: label
    property string text
    property bool required: false
    spacing: ScreenUtil.w(2)
    Text {
        visible: label.required
        text: "*"
        textFormat: Text.PlainText
        color: ThemManger.theme.accentTextColor
        font.pixelSize: ScreenUtil.sp(15)
        font.weight: Font.Bold
    }
    Text {
        width: Math.min(implicitWidth, label.parent ? label.parent.width - ScreenUtil.w(12) : implicitWidth)
        text: label.text
        textFormat: Text.PlainText
        // A label over a narrow column (a picture's, with its aspect in brackets) goes on to a
        // second line rather than losing its end.
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
        color: ThemManger.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(15)
        font.weight: Font.Bold
    }
}
