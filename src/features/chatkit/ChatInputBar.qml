pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.ChatKit

// The input bar of the chats with people: the reply preview, the "+" button, the text field, the
// emoji toggle and the send button, then the emoji panel and the "+" panel. The text, the focus,
// the reply target and every action belong to the page's controller; the panels' open state to
// the message manager. Enter sends as the Enter setting says (Ctrl+Enter always, Shift+Enter
// breaks the line); pictures can be dropped on the bar or pasted into the field. The one input
// bar (CommunityChatBottom) of the chat with a person, the group chat and the community topic
// chat; the "+" panel's entries are the controller's BottomPannelData.
Item {
    id: bar
    required property ChatPageController controller
    property real bottomInset: 0
    readonly property var theme: ThemManger.theme
    readonly property TNMessageManager manager: controller.manager
    objectName: "chatInputBar"
    height: column.height + bottomInset

    Component.onCompleted: TNEmojisUtil.setReceiver(bar, function(text) { bar.controller.appendEmoji(text) })
    Component.onDestruction: TNEmojisUtil.clearEmojiClick(bar)

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(bar.theme.widgetColor.r, bar.theme.widgetColor.g, bar.theme.widgetColor.b, 0.8)
        radius: ScreenUtil.w(12)
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
    }
    // Taps on the bar stay on the bar.
    MouseArea { anchors.fill: parent }

    DropArea {
        objectName: "pictureDrop"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: (drop) => {
            if (drop.hasUrls) {
                bar.controller.sendPictureFiles(drop.urls)
                drop.acceptProposedAction()
            }
        }
    }

    Column {
        id: column
        width: parent.width

        // The message being answered.
        Item {
            objectName: "replyPreview"
            visible: bar.controller.hasReplyTarget
            width: parent.width
            height: bar.controller.hasReplyTarget ? ScreenUtil.w(30) : 0
            Text {
                objectName: "replyPreviewText"
                x: ScreenUtil.w(14)
                width: parent.width - x - ScreenUtil.w(40)
                anchors.verticalCenter: parent.verticalCenter
                text: bar.controller.replyPreview
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: bar.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: ScreenUtil.w(14)
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2715"
                color: bar.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(13)
            }
            MouseArea {
                objectName: "replyPreviewClose"
                anchors.fill: parent
                onClicked: bar.controller.clearReplyTarget()
            }
        }

        Item {
            width: parent.width
            height: inputRow.height + ScreenUtil.w(17)
            Row {
                id: inputRow
                x: ScreenUtil.w(10)
                y: ScreenUtil.w(10)
                width: parent.width - 2 * x
                spacing: ScreenUtil.w(6)
                height: fieldBox.height

                Rectangle {
                    objectName: "plusButton"
                    width: ScreenUtil.w(32); height: width
                    anchors.bottom: parent.bottom
                    radius: ScreenUtil.w(8)
                    color: "transparent"
                    border.width: 1
                    border.color: bar.theme.captionTextColor
                    Text { anchors.centerIn: parent; text: "+"; color: bar.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(20) }
                    MouseArea { anchors.fill: parent; onClicked: bar.controller.togglePlusPanel() }
                }

                Rectangle {
                    id: fieldBox
                    width: inputRow.width - ScreenUtil.w(32) - ScreenUtil.w(28) - sendButton.width - 3 * inputRow.spacing
                    height: Math.min(Math.max(ScreenUtil.w(32), field.implicitHeight), field.font.pixelSize * 1.45 * 7 + 12)
                    radius: ScreenUtil.w(8)
                    color: Qt.rgba(bar.theme.backgroundColor.r, bar.theme.backgroundColor.g, bar.theme.backgroundColor.b, 0.6)
                    Flickable {
                        id: flick
                        anchors.fill: parent
                        contentHeight: field.implicitHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        TextArea.flickable: TextArea {
                            id: field
                            objectName: "chatInput"
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            color: bar.theme.titleTextColor
                            placeholderTextColor: bar.theme.captionTextColor
                            font.pixelSize: ScreenUtil.sp(14)
                            topPadding: ScreenUtil.w(6)
                            bottomPadding: ScreenUtil.w(6)
                            background: null
                            Component.onCompleted: field.text = bar.controller.textController.text
                            onTextChanged: {
                                if (text !== bar.controller.textController.text) {
                                    bar.controller.setInputText(text)
                                    bar.controller.inputEdited(text)
                                }
                            }
                            onEditingFinished: bar.controller.inputEdited(text)
                            onActiveFocusChanged: bar.controller.focusNode.hasFocus = activeFocus
                            Keys.onPressed: (event) => {
                                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                    if (TNTODO.returnSends(event.modifiers)) {
                                        event.accepted = true
                                        bar.controller.sendInput()
                                    }
                                    return
                                }
                                if (event.matches(StandardKey.Paste) && bar.controller.pasteClipboardPicture())
                                    event.accepted = true
                            }
                            // Text the page writes (a mention, an emoji, a cleared field): the
                            // caret goes after it, so what the user types next follows it.
                            Connections {
                                target: bar.controller.textController
                                function onTextChanged() {
                                    if (field.text === bar.controller.textController.text)
                                        return
                                    field.text = bar.controller.textController.text
                                    field.cursorPosition = field.length
                                }
                            }
                            Connections {
                                target: bar.controller.focusNode
                                function onFocusChanged() {
                                    if (bar.controller.focusNode.hasFocus && !field.activeFocus)
                                        field.forceActiveFocus()
                                    else if (!bar.controller.focusNode.hasFocus && field.activeFocus)
                                        field.focus = false
                                }
                            }
                        }
                    }
                }

                EmojiIconView {
                    objectName: "emojiToggle"
                    width: ScreenUtil.w(28); height: ScreenUtil.w(32)
                    anchors.bottom: parent.bottom
                    onTapped: bar.controller.toggleEmojiPanel()
                }

                Rectangle {
                    id: sendButton
                    objectName: "sendButton"
                    width: ScreenUtil.w(62); height: ScreenUtil.w(32)
                    anchors.bottom: parent.bottom
                    radius: ScreenUtil.w(8)
                    color: "transparent"
                    border.width: 1
                    border.color: bar.theme.gradientBEnd
                    Image {
                        anchors.centerIn: parent
                        width: ScreenUtil.w(22); height: width
                        sourceSize.width: 96; sourceSize.height: 96
                        source: "qrc:/assets/images/aichat_send.svg"
                    }
                    MouseArea { anchors.fill: parent; onClicked: bar.controller.sendInput() }
                }
            }
        }

        // The emoji panel.
        Item {
            width: parent.width
            height: bar.manager && bar.manager.showEmojisView ? ScreenUtil.w(250) : 0
            clip: true
            Behavior on height { NumberAnimation { duration: 500; easing.type: Easing.InOutQuint } }
            EmojisView {
                width: parent.width
                visible: parent.height > 0
            }
        }

        // The "+" panel: pictures and videos.
        Item {
            objectName: "plusPanel"
            width: parent.width
            height: bar.manager && bar.manager.showBottomView ? ScreenUtil.w(190) : 0
            clip: true
            Behavior on height { NumberAnimation { duration: 500; easing.type: Easing.InOutQuint } }
            Grid {
                x: ScreenUtil.w(10)
                y: ScreenUtil.w(10)
                columns: 3
                Repeater {
                    model: bar.controller.bottomPannel
                    delegate: Item {
                        id: entry
                        required property var modelData
                        objectName: "plusEntry_" + modelData.title
                        width: (bar.width - ScreenUtil.w(20)) / 3
                        height: width / 1.263157894736842
                        Column {
                            anchors.centerIn: parent
                            spacing: ScreenUtil.w(6)
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: ScreenUtil.w(42); height: width
                                radius: ScreenUtil.w(10)
                                color: bar.theme.backgroundColor
                                Text { anchors.centerIn: parent; text: entry.modelData.iconPath; font.pixelSize: ScreenUtil.sp(20) }
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: Lang.t(entry.modelData.title)
                                color: bar.theme.titleTextColor
                                font.pixelSize: ScreenUtil.sp(12)
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: bar.controller.bottomPannelTapped(entry.modelData.action)
                        }
                    }
                }
            }
        }
    }
}
