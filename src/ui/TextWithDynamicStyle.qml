import QtQuick
import Talvenor

// An AI reply rendered as Markdown in fixed colours (light on dark, or dark on a light bubble),
// after the repairs of split links and broken lines; single line breaks stay. Links do nothing.
// The palette does not change its colours; its size follows the window and the text scale.
Text {
    id: view
    property string source
    property bool lightBubble: false
    readonly property color bodyColor: lightBubble ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(1, 1, 1, 0.9)
    readonly property color strongColor: lightBubble ? Qt.rgba(0, 0, 0, 0.8) : "white"

    TNMarkdownDocument {
        id: document
        aiReply: true
        text: view.source
        textColor: view.bodyColor
        strongColor: view.strongColor
        quoteBackground: "#1C9E9E9E"
        maxImageWidth: view.width
        linkColor: view.strongColor
    }
    text: document.html
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: bodyColor
    linkColor: strongColor
    font.pixelSize: ScreenUtil.sp(14)
}
