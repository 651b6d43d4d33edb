import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.AiChat

// The pieces a message may lack come through Loaders, and the 6.4 Loader cannot build a bound
// component, so this file is not bound: the pieces reach the cell by its id, which the linter
// cannot follow.
// qmllint disable unqualified

// One message: notices and time line above, the speaker's picture in scenes, the bubble (the
// user's text plain, the AI's reply as Markdown), the regenerate row under the newest reply and
// the long-press menu (built when it opens).
// A long chat makes thousands of these, so a cell builds only what its message shows: most are a
// bubble and its text; the notices, the picture, the speaker's name, the resend line and the
// regenerate row are loaded where the message has them.
Item {
    id: cell
    required property TnChat2BotController controller
    required property int index
    required property string msgID
    required property string content
    // The reply's Markdown as rich text, rendered once and kept with the message in the list.
    required property string html
    required property bool hasPictures
    required property string avatar
    required property string nickName
    required property string timeText
    required property int status
    required property bool isMine
    required property bool hasAlternative
    required property bool regenerating
    required property string msgType
    required property bool showTimeLine
    required property bool showAiNotice
    required property bool showRegenerate
    required property var menuItems
    required property bool sendFailed
    readonly property string chatType: controller.viewModel.type
    readonly property bool revoked: status === 4 || status === 6
    readonly property bool hasPicture: chatType !== "bot"
    readonly property bool showTime: showTimeLine && controller.viewModel.timeShow
    readonly property real gap: ScreenUtil.h(6)
    // The blurred copy of the page's background that the bubbles lie on, and the item it covers.
    property Item backdrop: null
    property Item backdropItem: null
    objectName: "messageCell"
    height: column.implicitHeight
    // The bubble's part of the blurred background follows the cell as the list moves it.
    onYChanged: bubble.track()
    Connections {
        target: bubble.blurred ? cell.ListView.view : null
        function onContentYChanged() { bubble.track() }
    }

    Column {
        id: column
        width: parent.width
        spacing: cell.gap

        Loader {
            active: cell.revoked || cell.showAiNotice || cell.showTime
            visible: active
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: Column {
                spacing: cell.gap
                Text {
                    visible: cell.revoked
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: (cell.isMine ? Lang.t("you") : cell.nickName) + Lang.t("message_revoked")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(11)
                }
                Rectangle {
                    readonly property bool shown: !cell.revoked && cell.showAiNotice
                    visible: shown
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: noticeLabel.implicitWidth + ScreenUtil.w(16)
                    // Sized by its own condition: `visible` also turns false while the page is
                    // hidden under another one, and the list would lose its place meanwhile.
                    height: shown ? noticeLabel.implicitHeight + ScreenUtil.h(4) : 0
                    radius: height / 2
                    color: Qt.rgba(0, 0, 0, 0.45)
                    Text {
                        id: noticeLabel
                        anchors.centerIn: parent
                        text: Lang.t("aiGeneratedContent")
                        textFormat: Text.PlainText
                        color: "white"; font.pixelSize: ScreenUtil.sp(10)
                    }
                }
                Rectangle {
                    readonly property bool shown: !cell.revoked && cell.showTime
                    visible: shown
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: timeLabel.implicitWidth + ScreenUtil.w(16)
                    height: shown ? timeLabel.implicitHeight + ScreenUtil.h(4) : 0
                    radius: height / 2
                    color: Qt.rgba(0, 0, 0, 0.45)
                    Text {
                        id: timeLabel
                        anchors.centerIn: parent
                        text: cell.timeText
                        textFormat: Text.PlainText
                        color: "white"; font.pixelSize: ScreenUtil.sp(10)
                    }
                }
            }
        }

        Item {
            visible: !cell.revoked
            width: parent.width
            height: Math.max(bubble.height + (regenRow.active ? regenRow.height + cell.gap : 0), picture.height)

            Loader {
                id: picture
                active: cell.hasPicture
                x: cell.isMine ? parent.width - ScreenUtil.w(48) : ScreenUtil.w(12)
                sourceComponent: TNAvatar {
                    objectName: "avatarPicture"
                    width: ScreenUtil.w(36); height: width
                    link: cell.isMine ? cell.controller.userAvatar : cell.avatar
                    name: cell.isMine ? "" : cell.nickName
                    MouseArea {
                        anchors.fill: parent
                        onPressAndHold: cell.controller.addressSpeaker(cell.index)
                    }
                }
            }

            // The bottom corner on the speaker's side is square, the other one rounder than the
            // top; with "bubble_blur" on the bubble lies on the blurred background.
            TNBubbleShape {
                id: bubble
                objectName: "bubble"
                readonly property real side: (cell.hasPicture ? ScreenUtil.w(56) : ScreenUtil.w(12))
                width: Math.min(ScreenUtil.w(300), Math.max(body.implicitWidth, nick.implicitWidth) + ScreenUtil.w(24))
                height: bubbleColumn.implicitHeight + ScreenUtil.h(16)
                x: cell.isMine ? parent.width - width - side : side
                radius: ScreenUtil.w(12)
                tailRadius: 0
                farRadius: ScreenUtil.w(18)
                tailOnRight: cell.isMine
                color: cell.isMine ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.7)
                borderColor: "#e05050"
                borderWidth: cell.sendFailed ? 1 : 0
                backdrop: cell.controller.viewModel.bubbleBlur ? cell.backdrop : null
                backdropItem: cell.backdropItem

                // Under the text, so a link in the reply takes its own tap; everywhere else a tap,
                // a right click or a long press reaches the bubble.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: (mouse) => {
                        if (cell.sendFailed && mouse.button === Qt.LeftButton)
                            cell.controller.resendFailed(cell.index)
                        else if (mouse.button === Qt.RightButton)
                            bubble.openMenu(mouse.x - 10, mouse.y - 6)
                    }
                    onPressAndHold: (mouse) => bubble.openMenu(mouse.x - 10, mouse.y - 6)
                }

                Column {
                    id: bubbleColumn
                    x: ScreenUtil.w(12); y: ScreenUtil.h(8)
                    width: parent.width - ScreenUtil.w(24)
                    spacing: 2
                    Loader {
                        id: nick
                        active: !cell.isMine && cell.nickName.length > 0
                        visible: active
                        sourceComponent: Text {
                            text: cell.nickName
                            textFormat: Text.PlainText
                            color: ThemManger.theme.gradientTextEnd; font.pixelSize: ScreenUtil.sp(11)
                        }
                    }
                    // A reply with pictures renders here as well, to fetch and show them.
                    Loader {
                        id: pictureReply
                        active: cell.hasPictures && !cell.isMine
                        sourceComponent: Item {
                            readonly property string html: pictureDocument.html
                            TNMarkdownDocument {
                                id: pictureDocument
                                aiReply: true
                                text: cell.content
                                linkColor: "#89f7fe" // as the cached replies: light on the dark bubble
                            }
                        }
                    }
                    Text {
                        id: body
                        objectName: "bubbleText"
                        width: Math.min(implicitWidth, ScreenUtil.w(276))
                        // The laid-out height, never zero: rich text laid out again whenever its
                        // height grows from zero, and the first layout would then run twice.
                        height: Math.max(1, contentHeight)
                        visible: cell.msgType === "text" || cell.msgType === "tip"
                        wrapMode: Text.Wrap
                        // The user's own text is plain; replies are Markdown turned into safe HTML.
                        textFormat: cell.isMine ? Text.PlainText : Text.RichText
                        text: cell.isMine ? cell.content : pictureReply.item ? pictureReply.item.html : cell.html // qmllint disable type
                        color: cell.isMine ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(1, 1, 1, 0.9)
                        font.pixelSize: ScreenUtil.sp(14)
                        onLinkActivated: (link) => UrlLauncher.launchOrToast(link)
                    }
                    Loader {
                        active: cell.sendFailed
                        visible: active
                        sourceComponent: Text {
                            text: Lang.t("aichat_tap_to_resend")
                            textFormat: Text.PlainText
                            color: "#e05050"; font.pixelSize: ScreenUtil.sp(10)
                        }
                    }
                }

                function openMenu(x: real, y: real) {
                    const menu = menuComponent.createObject(bubble) as TNMenu
                    menu.popup(x, y)
                }

                Component {
                    id: menuComponent
                    TNMenu {
                        id: menu
                        objectName: "messageMenu"
                        // Gone once closed; the next press builds it again.
                        onClosed: menu.destroy()
                        Repeater {
                            model: cell.menuItems
                            delegate: TNMenuItem {
                                required property string modelData
                                text: Lang.t(modelData)
                                onTriggered: {
                                    if (modelData === "copy") cell.controller.copyContent(cell.index)
                                    else if (modelData === "delete") cell.controller.deletHistory(cell.msgID)
                                    else if (modelData === "edit") cell.controller.editHistory(cell.msgID)
                                }
                            }
                        }
                    }
                }
            }

            Loader {
                id: regenRow
                active: cell.showRegenerate && !cell.regenerating
                anchors.top: bubble.bottom
                anchors.topMargin: cell.gap
                x: bubble.x
                sourceComponent: Row {
                    id: chips
                    objectName: "regenerateRow"
                    spacing: ScreenUtil.w(8)
                    height: ScreenUtil.h(24)
                    Repeater {
                        model: cell.hasAlternative ? ["replyAgain", "switchResponse"] : ["replyAgain"]
                        delegate: Rectangle {
                            id: chip
                            required property string modelData
                            objectName: "chip_" + modelData
                            width: chipRow.implicitWidth + ScreenUtil.w(16)
                            height: chips.height
                            radius: height / 2
                            color: Qt.rgba(0, 0, 0, 0.5)
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 4
                                Image {
                                    sourceSize.width: 96; sourceSize.height: 96
                                    fillMode: Image.PreserveAspectFit
                                    width: ScreenUtil.w(12); height: width
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: chip.modelData === "replyAgain" ? "qrc:/assets/images/aichat_reply.svg"
                                                                           : "qrc:/assets/images/aichat_switch.svg"
                                }
                                Text {
                                    text: Lang.t(chip.modelData)
                                    color: "white"; font.pixelSize: ScreenUtil.sp(11)
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    if (chip.modelData === "replyAgain") cell.controller.askRegenerate(cell.msgID)
                                    else cell.controller.sendMsgtoRBTregenerateSelect(cell.msgID, cell.content)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
