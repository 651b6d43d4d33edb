import QtQuick
import Talvenor

// "Loading" with zero to six dots, one more every 250 ms, then again from none.
Text {
    id: label
    property bool running: true
    property int index: 0
    readonly property var texts: ["Loading", "Loading.", "Loading..", "Loading...", "Loading....",
                                  "Loading.....", "Loading......"]
    text: texts[index]
    textFormat: Text.PlainText
    color: "#F0EFF4"
    font.pixelSize: ScreenUtil.sp(18)
    font.weight: Font.Bold

    Timer {
        interval: 250
        repeat: true
        running: label.running
        onTriggered: label.index = (label.index + 1) % 7
    }
}
