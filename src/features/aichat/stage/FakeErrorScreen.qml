pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.AiChat

// Character 25's fake error console over the chat page. It takes every press and cannot be
// closed; its script closes it.
Item {
    id: screen
    required property TnChat2BotController controller
    readonly property TNfakeError script: controller.fakeError
    // The console keeps clear of the page's top bar and input bar.
    property real topInset: 0
    property real bottomInset: 0
    objectName: "fakeErrorScreen"
    visible: script !== null

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: consolePanel
        anchors.horizontalCenter: parent.horizontalCenter
        y: screen.topInset + (parent.height - screen.topInset - screen.bottomInset - height) / 2
        width: Math.min(parent.width, ScreenUtil.w(360))
        height: Math.min(parent.height - screen.topInset - screen.bottomInset, ScreenUtil.w(800))

        // A dim glass behind the text keeps it readable over the figure.
        Rectangle {
            anchors.fill: parent
            radius: ScreenUtil.w(10)
            color: Qt.rgba(0, 0, 0, 0.55)
        }

        ListView {
            id: lines
            objectName: "fakeErrorLines"
            anchors.fill: parent
            anchors.margins: ScreenUtil.w(16)
            verticalLayoutDirection: ListView.BottomToTop
            interactive: false
            clip: true
            model: screen.script
            delegate: Item {
                id: row
                required property string text
                required property bool isError
                required property bool isImage
                width: lines.width
                height: isImage ? eye.height + ScreenUtil.w(16) : line.implicitHeight + ScreenUtil.w(8)
                Image {
                    id: eye
                    visible: row.isImage
                    anchors.centerIn: parent
                    width: ScreenUtil.w(200)
                    height: row.isImage ? width : 0
                    fillMode: Image.PreserveAspectCrop
                    source: row.isImage ? "qrc:/assets/images/errorEye.png" : ""
                }
                Text {
                    id: line
                    visible: !row.isImage
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.text
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    color: row.isError ? "#ff3b30" : "#ffffff"
                    font.family: "Consolas"
                    font.pixelSize: ScreenUtil.sp(10)
                    font.letterSpacing: 0.5
                    lineHeight: 1.2
                    style: Text.Outline
                    styleColor: "#99000000"
                }
            }
        }
    }
}
