import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// A one-line field whose whole text never exceeds maxBytes UTF-8 bytes: an edit that would is
// dropped whole (typing, pasting, or an emoji appended with appendText).
TextField {
    id: field
    property int maxBytes: -1
    property string acceptedText: ""
    readonly property var theme: ThemManger.theme

    color: theme.titleTextColor
    placeholderTextColor: theme.secondaryTextColor
    font.pixelSize: ScreenUtil.sp(14)
    font.weight: Font.Medium
    selectByMouse: true
    background: null

    function appendText(addition) {
        field.text = formatter.appendWithinLimit(field.text, addition)
        field.cursorPosition = field.text.length
    }

    ByteLengthLimitingTextInputFormatter {
        id: formatter
        maxBytes: field.maxBytes
    }

    onTextChanged: {
        const kept = formatter.formatEditUpdate(acceptedText, text)
        if (kept !== text) {
            const cursor = Math.min(cursorPosition, kept.length)
            text = kept
            cursorPosition = cursor
            return
        }
        acceptedText = text
    }
}
