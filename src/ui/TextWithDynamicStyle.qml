import QtQuick
import Talvenor

// An AI reply rendered as Markdown in fixed colours (light on dark, or dark on a light bubble),
// after the repairs of split links and broken lines; single line breaks stay. Links do nothing.
Text {
    id: view
    property string source
    property bool lightBubble: false

    TNMarkdownDocument {
        id: document
        aiReply: true
        text: view.source
    }
    text: document.html
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: lightBubble ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(1, 1, 1, 0.9)
    linkColor: lightBubble ? Qt.rgba(0, 0, 0, 0.8) : "white"
    font.pixelSize: 14 * ScreenAdapter.widthFactor
}
