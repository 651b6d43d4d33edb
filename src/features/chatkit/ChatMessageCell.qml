import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.ChatKit

// The optional parts are loaders; Qt 6.4's Loader refuses components bound to their file
// ("ComponentBehavior: Bound"), so their components reach this file's ids unbound, which the
// linter cannot follow.
// qmllint disable unqualified

// One message of a chat with people: a separator, a revoked or group notice, or the avatar with
// the name header (group and topic chats) and the bubble: text (folded when long), Markdown,
// reply with its quote, picture or video. A long press opens the menu; a failed message offers
// to send it again. The one message cell (TNBaseChatHistoryItemCell) of the chat with a person,
// the group chat and the community topic chat, through ChatHistoryList.
Item {
    id: cell
    required property ChatPageController controller
    required property int index
    required property string msgID
    required property string cellKind
    required property string noticeText
    required property int itemType
    required property bool isSelf
    required property string avatar
    required property string nickName
    required property string timeText
    required property bool showTimeLine
    required property string text
    required property bool folds
    required property bool open
    required property bool isMarkdown
    required property string mediaSource
    required property real mediaWidth
    required property real mediaHeight
    required property bool hasQuote
    required property string quoteName
    required property string quoteTime
    required property string quotePreview
    required property bool showHeader
    required property int userType
    required property string identity
    required property string level
    required property bool failed
    required property bool sending
    // The base cell mirrors the user's own messages; group and topic cells keep every row left.
    readonly property bool mirrored: isSelf && !showHeader
    readonly property tnAppTheme theme: ThemManger.theme
    readonly property bool community: showHeader

    objectName: "messageCell_" + index
    height: column.height + ScreenUtil.w(20)
    Column {
        id: column
        width: parent.width
        spacing: ScreenUtil.w(6)

        // The parts a row does not show are not built: each optional piece is a loader, empty
        // (and skipped by the column) unless its row needs it.

        // Above the message, when its row has one: the time line (the message came long after
        // the one before), the service account's tip, or the separator and the notices. One
        // loader for the three, so a row builds one piece or none.
        Loader {
            active: cell.cellKind !== "message" || cell.showTimeLine
            width: parent.width
            sourceComponent: cell.cellKind === "message" ? timeLinePiece : cell.cellKind === "serviceTip" ? serviceTipPiece : noticePiece
        }

        // The message row.
        Item {
            visible: cell.cellKind === "message"
            width: parent.width
            height: visible ? Math.max(face.height, body.height) : 0
            // The user's own messages in a chat with a person are mirrored: the avatar at the
            // right, the bubble right of the column beside it, the marks left of the bubble. Each
            // piece places itself (no mirroring attached to every row); the bubble's content
            // always reads left to right.

            Rectangle {
                id: face
                x: cell.mirrored ? parent.width - width : 0
                width: ScreenUtil.w(36); height: width
                radius: width / 2
                color: cell.theme.widgetColor
                Text {
                    anchors.centerIn: parent
                    visible: faceImage.status !== Image.Ready
                    text: cell.nickName.substring(0, 1).toUpperCase()
                    textFormat: Text.PlainText
                    color: cell.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                }
                // Cut to a circle once per picture and size and shared by every row showing it,
                // in place of a mask layer per row.
                TNImage {
                    id: faceImage
                    anchors.fill: parent
                    link: cell.avatar
                    round: true
                }
                MouseArea {
                    objectName: "avatar_" + cell.index
                    anchors.fill: parent
                    enabled: cell.community
                    onClicked: cell.controller.avatarTapped(cell.index)
                    onPressAndHold: {
                        if (!cell.isSelf)
                            cell.controller.avatarLongPressed(cell.index)
                    }
                }
            }

            Column {
                id: body
                x: cell.mirrored ? face.x - ScreenUtil.w(8) - width : face.width + ScreenUtil.w(8)
                width: parent.width - face.width - ScreenUtil.w(8) - ScreenUtil.w(30)
                spacing: ScreenUtil.w(4)

                // Name header of group and topic chats.
                Loader {
                    anchors.left: parent.left
                    active: cell.showHeader
                    sourceComponent: Row {
                        spacing: ScreenUtil.w(4)
                        height: ScreenUtil.w(16)
                        Text {
                            objectName: "senderName_" + cell.index
                            text: cell.nickName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, ScreenUtil.w(140))
                            color: cell.userType === 2 ? "#FF9A3D" : cell.userType === 1 ? "#34C77B" : cell.theme.bodyColor
                            font.pixelSize: ScreenUtil.sp(12)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Loader {
                            active: cell.userType !== 0
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: ChatBadge {
                                objectName: "roleBadge_" + cell.index
                                label: cell.userType === 2 ? Lang.t("communityOwner") : Lang.t("administrator")
                                fill: cell.userType === 2 ? "#FF9A3D" : "#34C77B"
                            }
                        }
                        Loader {
                            active: cell.identity !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: ChatBadge {
                                objectName: "identityBadge_" + cell.index
                                label: cell.identity
                                fill: "#34C77B"
                            }
                        }
                        Loader {
                            active: cell.level !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: ChatBadge {
                                objectName: "levelBadge_" + cell.index
                                label: "LV." + cell.level
                                fill: cell.theme.captionTextColor
                            }
                        }
                        Text {
                            text: cell.timeText
                            color: cell.theme.secondaryTextColor
                            font.pixelSize: ScreenUtil.sp(10)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }

                Item {
                    // Mirrored with the row: the user's own bubble keeps to the right.
                    x: cell.mirrored ? parent.width - width : 0
                    width: bubble.width
                    height: bubble.height
                    // Beside the bubble: a failed message's mark to send it again, or the busy mark
                    // while it goes out.
                    Loader {
                        active: cell.failed || cell.sending
                        x: cell.mirrored ? -ScreenUtil.w(6) - width : bubble.width + ScreenUtil.w(6)
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: cell.failed ? resendMark : sendingMark
                    }
                    Item {
                        id: bubble
                        objectName: "bubble_" + cell.index
                        readonly property bool media: cell.itemType === 3 || cell.itemType === 5
                        width: media ? mediaBox.width : box.width
                        height: media ? mediaBox.height : box.height
                        Rectangle {
                            id: box
                            visible: !bubble.media
                            readonly property real maxWidth: Math.min(ScreenUtil.w(320), body.width)
                            width: Math.min(maxWidth, content.width + ScreenUtil.w(20))
                            height: Math.max(ScreenUtil.w(36), content.height + ScreenUtil.w(16))
                            radius: ScreenUtil.w(10)
                            color: cell.community ? (cell.isSelf ? Qt.rgba(cell.theme.mainColor.r, cell.theme.mainColor.g, cell.theme.mainColor.b, 0.1) : cell.theme.widgetColor)
                                                  : (cell.isSelf ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.7))
                            readonly property color textColor: cell.community ? cell.theme.titleTextColor
                                                                                : (cell.isSelf ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(1, 1, 1, 0.9))
                            Column {
                                id: content
                                x: ScreenUtil.w(10)
                                y: ScreenUtil.w(8)
                                width: Math.min(box.maxWidth - ScreenUtil.w(20), Math.max(quoteBox.width, textItem.implicitWidth, foldLink.width))
                                spacing: ScreenUtil.w(6)
                                Loader {
                                    id: quoteBox
                                    active: cell.hasQuote
                                    sourceComponent: Rectangle {
                                        objectName: "quote_" + cell.index
                                        width: Math.min(box.maxWidth - ScreenUtil.w(20), Math.max(ScreenUtil.w(200), quoteText.implicitWidth + ScreenUtil.w(50)))
                                        height: Math.max(ScreenUtil.w(54), quoteColumn.height + ScreenUtil.w(12))
                                        radius: ScreenUtil.w(6)
                                        color: Qt.rgba(1, 1, 1, 0.1)
                                        MouseArea { anchors.fill: parent; onClicked: cell.controller.openQuote(cell.index) }
                                        Column {
                                            id: quoteColumn
                                            x: ScreenUtil.w(8); y: ScreenUtil.w(6)
                                            width: parent.width - ScreenUtil.w(44)
                                            spacing: ScreenUtil.w(2)
                                            Row {
                                                spacing: ScreenUtil.w(6)
                                                Text {
                                                    text: cell.quoteName
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    width: Math.min(implicitWidth, ScreenUtil.w(100))
                                                    color: box.textColor
                                                    opacity: 0.7
                                                    font.pixelSize: ScreenUtil.sp(11)
                                                }
                                                Text { text: cell.quoteTime; color: box.textColor; opacity: 0.5; font.pixelSize: ScreenUtil.sp(10) }
                                            }
                                            Text {
                                                id: quoteText
                                                width: parent.width
                                                text: cell.quotePreview
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                maximumLineCount: 2
                                                elide: Text.ElideRight
                                                color: box.textColor
                                                opacity: 0.7
                                                font.pixelSize: ScreenUtil.sp(12)
                                            }
                                        }
                                        Item {
                                            objectName: "quoteJump_" + cell.index
                                            anchors.right: parent.right
                                            anchors.top: parent.top
                                            width: ScreenUtil.w(36); height: width
                                            Text { anchors.centerIn: parent; text: "\u21A9"; color: box.textColor; font.pixelSize: ScreenUtil.sp(16) }
                                            MouseArea { anchors.fill: parent; onClicked: cell.controller.jumpToQuote(cell.index) }
                                        }
                                    }
                                }
                                Text {
                                    id: textItem
                                    objectName: "messageText_" + cell.index
                                    visible: !cell.isMarkdown
                                    width: Math.min(implicitWidth, box.maxWidth - ScreenUtil.w(20))
                                    text: cell.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: box.textColor
                                    font.pixelSize: ScreenUtil.sp(14)
                                }
                                Loader {
                                    active: cell.isMarkdown
                                    width: box.maxWidth - ScreenUtil.w(20)
                                    sourceComponent: MarkDownText {
                                        intro: cell.text
                                        fontSize: 12
                                    }
                                }
                                Loader {
                                    id: foldLink
                                    active: cell.folds
                                    sourceComponent: Text {
                                        objectName: "foldLink_" + cell.index
                                        text: cell.open ? Lang.t("long_textmsg_close") : "..." + Lang.t("long_textmsg_open")
                                        color: cell.theme.accentColor
                                        font.pixelSize: ScreenUtil.sp(13)
                                        MouseArea { anchors.fill: parent; onClicked: cell.controller.toggleFold(cell.index) }
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                z: -1
                                acceptedButtons: Qt.LeftButton | Qt.RightButton
                                onPressAndHold: (mouse) => cell.openMenu(mouse.x, mouse.y)
                                onClicked: (mouse) => {
                                    if (mouse.button === Qt.RightButton)
                                        cell.openMenu(mouse.x, mouse.y)
                                }
                            }
                        }
                        Loader {
                            id: mediaBox
                            active: bubble.media
                            sourceComponent: Rectangle {
                                width: ScreenUtil.w(cell.mediaWidth)
                                height: ScreenUtil.w(cell.mediaHeight)
                                radius: ScreenUtil.w(8)
                                color: Qt.rgba(0, 0, 0, 0.3)
                                clip: true
                                TNImage {
                                    anchors.fill: parent
                                    link: cell.mediaSource.indexOf("://") >= 0 || cell.mediaSource === "" ? cell.mediaSource : "file://" + cell.mediaSource
                                    showLoding: true
                                    // A topic's box is capped at 90 high: a tall picture is shown whole in it, not cut.
                                    fillMode: cell.community ? Image.PreserveAspectFit : Image.PreserveAspectCrop
                                }
                                // Videos: a play mark over the cover.
                                Rectangle {
                                    visible: cell.itemType === 5
                                    anchors.centerIn: parent
                                    width: ScreenUtil.w(36); height: width; radius: width / 2
                                    color: Qt.rgba(0, 0, 0, 0.5)
                                    Text { anchors.centerIn: parent; anchors.horizontalCenterOffset: 2; text: "\u25B6"; color: "white"; font.pixelSize: ScreenUtil.sp(16) }
                                }
                                MouseArea {
                                    objectName: "media_" + cell.index
                                    anchors.fill: parent
                                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                                    onClicked: (mouse) => {
                                        if (mouse.button === Qt.RightButton)
                                            cell.openMenu(mouse.x, mouse.y)
                                        else
                                            cell.controller.openMedia(cell.index)
                                    }
                                    onPressAndHold: (mouse) => cell.openMenu(mouse.x, mouse.y)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The pieces above a message (see the first loader).
    Component {
        id: timeLinePiece
        Item {
            height: ScreenUtil.w(22)
            Rectangle {
                anchors.centerIn: parent
                width: timeLine.implicitWidth + ScreenUtil.w(14)
                height: ScreenUtil.w(20)
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.4)
                Text {
                    id: timeLine
                    anchors.centerIn: parent
                    text: cell.timeText
                    color: "white"
                    font.pixelSize: ScreenUtil.sp(11)
                }
            }
        }
    }
    // The service account's tip, with its link to the help centre.
    Component {
        id: serviceTipPiece
        Text {
            objectName: "serviceTip"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: Lang.t("custom_service_tip_start") + "<a href=\"help\">" + Lang.t("custom_service_tip_kw") + "</a>" + Lang.t("custom_service_tip_end")
            linkColor: cell.theme.accentColor
            color: cell.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(12)
            onLinkActivated: cell.controller.openHelp()
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }
    // Separator, revoked notice and group notice.
    Component {
        id: noticePiece
        Item {
            height: ScreenUtil.w(24)
            Row {
                anchors.centerIn: parent
                spacing: ScreenUtil.w(8)
                Rectangle {
                    visible: cell.cellKind === "separator"
                    width: ScreenUtil.w(60); height: 1
                    anchors.verticalCenter: parent.verticalCenter
                    color: cell.theme.captionTextColor
                }
                Text {
                    objectName: "notice_" + cell.index
                    text: cell.noticeText
                    textFormat: Text.PlainText
                    color: cell.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
                Rectangle {
                    visible: cell.cellKind === "separator"
                    width: ScreenUtil.w(60); height: 1
                    anchors.verticalCenter: parent.verticalCenter
                    color: cell.theme.captionTextColor
                }
            }
        }
    }
    // The marks beside a bubble (see the loader beside it).
    Component {
        id: resendMark
        Rectangle {
            objectName: "resend_" + cell.index
            width: ScreenUtil.w(20); height: width; radius: width / 2
            color: "#E5484D"
            Text { anchors.centerIn: parent; text: "!"; color: "white"; font.pixelSize: ScreenUtil.sp(13); font.bold: true }
            MouseArea { anchors.fill: parent; onClicked: cell.controller.resend(cell.index) }
            ToolTip.visible: resendHover.hovered
            ToolTip.text: Lang.t("msg_send_fail_resend")
            HoverHandler { id: resendHover }
        }
    }
    Component {
        id: sendingMark
        BusyIndicator {
            running: true
            width: ScreenUtil.w(18); height: width
        }
    }

    // The long-press menu belongs to the list; the cell says where it was asked for.
    signal menuRequested(int row, Item anchor, real x, real y)
    function openMenu(x, y) {
        cell.menuRequested(cell.index, bubble, x, y)
    }
}
