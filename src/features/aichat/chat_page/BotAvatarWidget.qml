import QtQuick
import Talvenor

// The chat's own picture (chosen in the chat settings) as the page's background, for the chat of
// kind `type` and id `botID`. The page's controller finds the file and follows the settings'
// changes to it; without a picture the box stays empty. Always drawn covering its box.
Item {
    id: widget
    objectName: "botAvatarWidget"
    property string type: ""
    property string botID: ""
    // The picture file of this chat, "" while it has none.
    property string imagePath: ""
    readonly property bool failed: display.failed

    ImageDisplayWidget {
        id: display
        anchors.fill: parent
        visible: widget.imagePath !== ""
        path: widget.imagePath
    }
}
