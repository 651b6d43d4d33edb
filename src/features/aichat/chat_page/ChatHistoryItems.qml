pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.AiChat

// One message: notices and time line above, the speaker's picture in scenes, the bubble (the
// user's text plain, the AI's reply as Markdown), the regenerate row under the newest reply and
// the long-press menu (built when it opens).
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
    objectName: "messageCell"
    height: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: ScreenUtil.h(6)

        Text {
            visible: cell.revoked
            anchors.horizontalCenter: parent.horizontalCenter
            text: (cell.isMine ? Lang.t("you") : cell.nickName) + Lang.t("message_revoked")
            textFormat: Text.PlainText
            color: ThemManger.theme.captionTextColor; font.pixelSize: ScreenUtil.sp(11)
        }

        Repeater {
            model: cell.revoked ? [] : [
                cell.showAiNotice ? Lang.t("aiGeneratedContent") : "",
                cell.showTimeLine && cell.controller.viewModel.timeShow ? cell.timeText : ""
            ]
            delegate: Rectangle {
                required property string modelData
                visible: modelData.length > 0
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                width: noticeText.implicitWidth + ScreenUtil.w(16)
                height: visible ? noticeText.implicitHeight + ScreenUtil.h(4) : 0
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.45)
                Text {
                    id: noticeText
                    anchors.centerIn: parent
                    text: parent.modelData
                    textFormat: Text.PlainText
                    color: "white"; font.pixelSize: ScreenUtil.sp(10)
                }
            }
        }

        Item {
            visible: !cell.revoked
            width: parent.width
            height: Math.max(bubble.height + (regenRow.visible ? regenRow.height + ScreenUtil.h(6) : 0),
                             picture.visible ? picture.height : 0)

            Rectangle {
                id: picture
                visible: cell.hasPicture
                width: ScreenUtil.w(36); height: width; radius: width / 2
                x: cell.isMine ? parent.width - width - ScreenUtil.w(12) : ScreenUtil.w(12)
                color: Qt.rgba(1, 1, 1, 0.2)
                clip: true
                // Through the one picture path: only addresses the picture rule allows load.
                TNImage {
                    objectName: "avatarPicture"
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    link: cell.isMine ? cell.controller.userAvatar : cell.avatar
                }
                MouseArea {
                    anchors.fill: parent
                    onPressAndHold: cell.controller.addressSpeaker(cell.index)
                }
            }

            Rectangle {
                id: bubble
                objectName: "bubble"
                readonly property real side: (cell.hasPicture ? ScreenUtil.w(56) : ScreenUtil.w(12))
                width: Math.min(ScreenUtil.w(300), Math.max(body.implicitWidth, nick.implicitWidth) + ScreenUtil.w(24))
                height: bubbleColumn.implicitHeight + ScreenUtil.h(16)
                x: cell.isMine ? parent.width - width - side : side
                radius: ScreenUtil.w(12)
                color: cell.isMine ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.7)
                border.color: cell.sendFailed ? "#e05050" : "transparent"

                Column {
                    id: bubbleColumn
                    x: ScreenUtil.w(12); y: ScreenUtil.h(8)
                    width: parent.width - ScreenUtil.w(24)
                    spacing: 2
                    Text {
                        id: nick
                        visible: !cell.isMine && cell.nickName.length > 0
                        text: cell.nickName
                        textFormat: Text.PlainText
                        color: ThemManger.theme.gradientBEnd; font.pixelSize: ScreenUtil.sp(11)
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
                            }
                        }
                    }
                    Text {
                        id: body
                        objectName: "bubbleText"
                        width: Math.min(implicitWidth, ScreenUtil.w(276))
                        visible: cell.msgType === "text" || cell.msgType === "tip"
                        wrapMode: Text.Wrap
                        // The user's own text is plain; replies are Markdown turned into safe HTML.
                        textFormat: cell.isMine ? Text.PlainText : Text.RichText
                        text: cell.isMine ? cell.content : pictureReply.item ? pictureReply.item.html : cell.html // qmllint disable type
                        color: cell.isMine ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(1, 1, 1, 0.9)
                        font.pixelSize: ScreenUtil.sp(14)
                        onLinkActivated: (link) => UrlLauncher.launchOrToast(link)
                    }
                    Text {
                        visible: cell.sendFailed
                        text: Lang.t("aichat_tap_to_resend")
                        textFormat: Text.PlainText
                        color: "#e05050"; font.pixelSize: ScreenUtil.sp(10)
                    }
                }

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

            Row {
                id: regenRow
                objectName: "regenerateRow"
                visible: cell.showRegenerate && !cell.regenerating
                anchors.top: bubble.bottom
                anchors.topMargin: ScreenUtil.h(6)
                x: bubble.x
                spacing: ScreenUtil.w(8)
                height: ScreenUtil.h(24)
                Repeater {
                    model: cell.hasAlternative ? ["replyAgain", "switchResponse"] : ["replyAgain"]
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        objectName: "chip_" + modelData
                        width: chipRow.implicitWidth + ScreenUtil.w(16)
                        height: regenRow.height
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
