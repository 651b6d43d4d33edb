import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.AiChat

// The input bar: "+" for the panel, the text field (at most 6000 UTF-8 bytes), and the send
// button, which becomes "continue" while the field is empty and the continue option is on.
Item {
    id: bar
    required property TnChat2BotController controller
    readonly property TnChat2BotViewModel vm: controller.viewModel
    readonly property bool inputEnabled: !controller.isRegenerating && !controller.isPlayingEasterEgg
    readonly property bool continueMode: controller.inputText.length === 0 && vm.continueBtnOpen
    objectName: "chatBottomView"
    height: inputRow.height + ScreenUtil.h(16) + pannel.height + ScreenUtil.h(20)

    // The page's background (picture and character) under the bar and its panel, blurred.
    property Item backdrop: null

    TNBackdropBlur {
        id: blurred
        anchors.fill: parent
        sourceItem: bar.backdrop
        deviation: ScreenUtil.w(10)
    }
    // Where no blur is drawn (the software renderer) a nearly opaque dark plate keeps the bar's and
    // the panel's light texts readable over the character.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, blurred.drawn ? 0.6 : 0.85)
    }

    Row {
        id: inputRow
        x: ScreenUtil.w(12)
        y: ScreenUtil.h(8)
        width: parent.width - 2 * x
        spacing: ScreenUtil.w(8)
        height: Math.max(ScreenUtil.h(40), field.implicitHeight)

        Item {
            objectName: "plusButton"
            width: ScreenUtil.w(32); height: ScreenUtil.h(40)
            anchors.bottom: parent.bottom
            Image {
                    sourceSize.width: 96; sourceSize.height: 96
                    fillMode: Image.PreserveAspectFit
                anchors.centerIn: parent
                width: ScreenUtil.w(26); height: width
                source: "qrc:/assets/images/aichat_add.svg"
            }
            MouseArea { anchors.fill: parent; onClicked: bar.controller.toggleBottomPanel() }
        }

        Rectangle {
            width: inputRow.width - ScreenUtil.w(32) - sendButton.width - 2 * inputRow.spacing
            height: inputRow.height
            radius: ScreenUtil.w(10)
            color: Qt.rgba(1, 1, 1, 0.12)
            Flickable {
                id: flick
                anchors.fill: parent
                contentHeight: field.implicitHeight
                clip: true
                TextArea.flickable: TextArea {
                    id: field
                    objectName: "chatInput"
                    enabled: bar.inputEnabled
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    color: "white"
                    font.pixelSize: ScreenUtil.sp(14)
                    background: null
                    property bool syncing: false
                    Component.onCompleted: { syncing = true; text = bar.controller.inputText; syncing = false }
                    onTextChanged: {
                        if (!syncing)
                            bar.controller.setFieldText(text)
                    }
                    // Enter and the keypad's Enter: Ctrl+Enter always sends, a bare Enter
                    // follows the enter-to-send setting, otherwise a new line.
                    Keys.onPressed: (event) => {
                        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                            return
                        if (TNTODO.returnSends(event.modifiers)) {
                            event.accepted = true
                            field.focus = false
                            bar.controller.sendMsg()
                        } else {
                            event.accepted = false
                        }
                    }
                    Connections {
                        target: bar.controller
                        function onFieldTextReplaced(text) {
                            if (field.text !== text) {
                                field.syncing = true
                                const pos = Math.min(field.cursorPosition, text.length)
                                field.text = text
                                field.cursorPosition = Math.min(pos, text.length)
                                field.syncing = false
                            }
                        }
                        function onFocusDropped() { field.focus = false }
                    }
                }
            }
            // Up to six lines, then it scrolls.
            Binding on height {
                value: Math.min(Math.max(ScreenUtil.h(40), field.implicitHeight), field.font.pixelSize * 1.4 * 6 + 16)
            }
        }

        Rectangle {
            id: sendButton
            objectName: "sendButton"
            width: bar.continueMode ? ScreenUtil.w(64) : ScreenUtil.w(40)
            height: ScreenUtil.h(36)
            anchors.bottom: parent.bottom
            radius: height / 2
            color: "transparent"
            border.width: bar.continueMode ? 1 : 0
            border.color: ThemManger.theme.gradientBEnd
            TNThrottle {
                id: sendThrottle
                duration: 500
            }
            Text {
                visible: bar.continueMode
                anchors.centerIn: parent
                text: Lang.t("continue")
                color: ThemManger.theme.gradientTextEnd
                font.pixelSize: ScreenUtil.sp(13)
            }
            Image {
                    sourceSize.width: 96; sourceSize.height: 96
                    fillMode: Image.PreserveAspectFit
                visible: !bar.continueMode
                anchors.centerIn: parent
                width: ScreenUtil.w(24); height: width
                source: "qrc:/assets/images/aichat_send.svg"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (sendThrottle.tryTap())
                        bar.controller.sendMsg()
                }
            }
        }
    }

    TnBottomPannel {
        id: pannel
        objectName: "bottomPanel"
        anchors.top: inputRow.bottom
        anchors.topMargin: ScreenUtil.h(8)
        width: parent.width
        height: bar.controller.bottomPanelOpen ? ScreenUtil.h(226) : 0
        clip: true
        controller: bar.controller
        Behavior on height { NumberAnimation { duration: 500; easing.type: Easing.OutQuart } }
    }
}
