import QtQuick
import Talvenor

// An AI reply rendered as Markdown in fixed colours (light on dark, or dark on a light bubble),
// after the repairs of split links and broken lines; single line breaks stay. Links do nothing.
// Neither the palette nor the text scale changes it.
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
    }
    text: document.html
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: bodyColor
    linkColor: strongColor
    font.pixelSize: 14 * ScreenAdapter.widthFactor
}
