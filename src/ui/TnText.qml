import QtQuick
import Talvenor

// A text with the program's defaults: weight 700, size in sp, plain text.
Text {
    property real size: 14
    textFormat: Text.PlainText
    font.pixelSize: ScreenUtil.sp(size)
    font.weight: Font.Bold
    elide: maximumLineCount > 0 && maximumLineCount < 100000 ? Text.ElideRight : Text.ElideNone
}
