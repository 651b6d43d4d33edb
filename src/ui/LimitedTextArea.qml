import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// A multi-line field held to maxBytes UTF-8 bytes like LimitedTextField.
TextArea {
    id: area
    property int maxBytes: -1
    property string acceptedText: ""
    readonly property var theme: ThemManger.theme

    color: theme.bodyColor
    placeholderTextColor: theme.secondaryTextColor
    font.pixelSize: ScreenUtil.sp(14)
    font.weight: Font.Medium
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    background: null

    function appendText(addition) {
        area.text = formatter.appendWithinLimit(area.text, addition)
        area.cursorPosition = area.text.length
    }

    ByteLengthLimitingTextInputFormatter {
        id: formatter
        maxBytes: area.maxBytes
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
