import QtQuick
import Talvenor

// Markdown in the palette's colours and the user's text scale. Raw HTML shows as text, pictures
// load only over https, and a tapped link opens through the URL allow-list.
Text {
    id: view
    property string intro
    property real fontSize: 14
    readonly property var theme: ThemManger.theme

    TNMarkdownDocument {
        id: document
        text: view.intro
        textColor: view.theme.titleTextColor
        strongColor: view.theme.titleTextColor
        codeColor: view.theme.secondaryTextColor
        codeBackground: view.theme.backgroundColor
        quoteBackground: view.theme.secondaryTextColor
        maxImageWidth: view.width
        linkColor: view.theme.mainColor
    }
    text: document.html
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: theme.titleTextColor
    linkColor: theme.mainColor
    font.pixelSize: ScreenUtil.sp(fontSize)
    onLinkActivated: (link) => UrlLauncher.launchOrToast(link)
}
