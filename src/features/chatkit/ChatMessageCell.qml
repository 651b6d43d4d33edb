pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.ChatKit

// One message of a chat with people: a separator, a revoked or group notice, the service
// account's tip, or the avatar with the bubble: text (folded when long), Markdown, reply with its
// quote, picture or video, with the name header in group and topic chats. A long press or a
// right click on the bubble opens the menu; a failed message offers to send it again. The one
// message cell (TNBaseChatHistoryItemCell) of the chat with a person, the group chat and the
// community topic chat, through ChatHistoryList.
//
// A list shows many of them, so a row is made of what it shows and nothing else. The cell itself
// (ChatRowItem) takes the row's values as one ChatRow, works its geometry out, draws the avatar,
// the bubble and the time line's band and takes their presses; an ordinary text message is the
// cell and its text. Everything else is made for the rows that show it, when the row is made:
// the kind's own piece (a Markdown text, a picture or video, the separator, the tip) and the
// parts only some messages have (the name header, the quote, the fold link, the failed or
// sending mark, the play mark), made again when the cell says its kind or parts changed. The
// pieces lie at the places the cell works out, and the components are bound to this file, so
// their bindings compile (a Loader would refuse bound components in this Qt, which is why the
// cell makes its pieces itself).
ChatRowItem {
    id: cell
    required property ChatPageController controller
    required property int index
    readonly property tnAppTheme theme: ThemManger.theme

    objectName: "messageCell_" + index
    content: plain ? body : shown

    onAvatarTapped: cell.controller.avatarTapped(cell.index)
    onAvatarLongPressed: {
        if (!cell.row.isSelf)
            cell.controller.avatarLongPressed(cell.index)
    }
    onBubbleClicked: {
        if (cell.media)
            cell.controller.openMedia(cell.index)
    }
    onBubbleMenuAsked: (x, y) => cell.menuRequested(cell.index, cell, x, y)

    // The long-press menu belongs to the list; the cell says where it was asked for.
    signal menuRequested(int row, Item anchor, real x, real y)

    // A plain text's bubble is as wide as its widest line (or as its quote and fold link), and
    // keeps the quote's room above the text and the fold link's below it.
    textWidth: plain ? Math.max(body.contentWidth + body.leftPadding + body.rightPadding, body.least) : 0
    topRoom: quote ? quote.height + ScreenUtil.w(6) : 0
    bottomRoom: fold ? fold.height + ScreenUtil.w(6) : 0
    timeLineWidth: timeLine.visible ? timeLine.implicitWidth : 0

    // The time line above a message that came long after the one before, on the band the row
    // draws.
    Text {
        id: timeLine
        visible: cell.message && cell.row.showTimeLine
        x: (cell.width - implicitWidth) / 2
        y: ScreenUtil.w(1) + (ScreenUtil.w(20) - implicitHeight) / 2
        text: visible ? cell.row.timeText : ""
        color: "white"
        font: cell.sized(ScreenUtil.sp(11))
    }

    // The text of a plain message, laid out once at the bubble's widest and drawn at the bubble's
    // place; or a notice.
    Text {
        id: body
        objectName: cell.plain ? "messageText_" + cell.index : cell.notice ? "notice_" + cell.index : ""
        visible: cell.plain || cell.notice
        // Room for the quote above the text and the fold link below it.
        readonly property real least: Math.max(cell.quote ? cell.quote.width : 0, cell.fold ? cell.fold.width : 0) + ScreenUtil.w(20)
        x: cell.plain ? cell.bubble.x : 0
        y: cell.plain ? cell.bubble.y + cell.topRoom : 0
        width: cell.plain ? cell.bubbleMax : cell.width
        height: cell.plain ? implicitHeight : ScreenUtil.w(44)
        leftPadding: cell.plain ? ScreenUtil.w(10) : 0
        rightPadding: cell.plain ? ScreenUtil.w(10) : 0
        topPadding: cell.plain ? ScreenUtil.w(8) : 0
        bottomPadding: cell.plain ? ScreenUtil.w(8) : ScreenUtil.w(20)
        horizontalAlignment: cell.plain ? Text.AlignLeft : Text.AlignHCenter
        verticalAlignment: cell.plain ? Text.AlignTop : Text.AlignVCenter
        text: cell.plain ? cell.row.text : cell.notice ? cell.row.noticeText : ""
        textFormat: Text.PlainText
        wrapMode: cell.plain ? Text.Wrap : Text.NoWrap
        color: cell.plain ? cell.textColor : cell.theme.secondaryTextColor
        font: cell.sized(cell.plain ? ScreenUtil.sp(14) : ScreenUtil.sp(12))
    }

    // The kind's own piece, and the parts made with it (see remake).
    property Item shown: null
    property Item quote: null
    property Item fold: null
    property var made: []
    readonly property Component kindPiece: row.cellKind === "serviceTip" ? tipPart : row.cellKind === "separator" ? separatorPart
                                          : !message ? null : media ? mediaPart : row.isMarkdown ? markdownPart : null
    property bool complete: false
    Component.onCompleted: {
        cell.complete = true
        cell.remake()
    }
    // A change of the kind or of the parts the row was made with makes them again.
    onPartsChanged: remake()
    function remake() {
        if (!cell.complete)
            return
        for (const piece of cell.made) {
            piece.visible = false
            piece.destroy()
        }
        cell.made = []
        cell.quote = null
        cell.fold = null
        if (cell.shown !== null) {
            cell.shown.visible = false
            cell.shown.destroy()
            cell.shown = null
        }
        if (cell.kindPiece !== null)
            cell.shown = cell.kindPiece.createObject(cell) as Item
        const bubble = cell.content
        if (!cell.message || bubble === null)
            return
        let made = []
        if (cell.community)
            made.push(headerPiece.createObject(cell))
        if (cell.row.failed)
            made.push(resendMark.createObject(cell))
        else if (cell.row.sending)
            made.push(sendingMark.createObject(cell))
        if (cell.plain && cell.row.hasQuote) {
            cell.quote = quotePiece.createObject(cell) as Item
            made.push(cell.quote)
        }
        if (cell.plain && cell.row.folds) {
            cell.fold = foldPiece.createObject(cell) as Item
            made.push(cell.fold)
        }
        if (cell.media && cell.row.itemType === 5)
            made.push(playMark.createObject(bubble))
        cell.made = made
    }

    // A Markdown text (the service's formatted replies): links open through the allow-list.
    Component {
        id: markdownPart
        MarkDownText {
            x: cell.bubble.x
            y: cell.bubble.y
            width: Math.min(cell.bubbleMax, implicitWidth)
            height: Math.max(ScreenUtil.w(36), implicitHeight)
            leftPadding: ScreenUtil.w(10)
            rightPadding: ScreenUtil.w(10)
            topPadding: ScreenUtil.w(8)
            bottomPadding: ScreenUtil.w(8)
            intro: cell.row.text
            fontSize: 12
        }
    }

    // A picture or a video's cover, in the box its own aspect gives (ChatCellRules::mediaBox);
    // a tap opens it.
    Component {
        id: mediaPart
        TNImage {
            objectName: "media_" + cell.index
            x: cell.bubble.x
            y: cell.bubble.y
            width: cell.bubble.width
            height: cell.bubble.height
            link: cell.row.mediaSource.indexOf("://") >= 0 || cell.row.mediaSource === "" ? cell.row.mediaSource : "file://" + cell.row.mediaSource
            showLoding: true
            // The box has the picture's aspect; a sliver held at the box's least side is
            // shown whole, never cut.
            fillMode: Image.PreserveAspectFit
        }
    }

    // The line above the history read before, between two rules.
    Component {
        id: separatorPart
        Item {
            width: cell.width
            height: ScreenUtil.w(44)
            Text {
                id: separatorText
                objectName: "notice_" + cell.index
                x: (parent.width - width) / 2
                height: ScreenUtil.w(24)
                verticalAlignment: Text.AlignVCenter
                text: cell.row.noticeText
                textFormat: Text.PlainText
                color: cell.theme.secondaryTextColor
                font: cell.sized(ScreenUtil.sp(12))
            }
            Rectangle {
                x: separatorText.x - ScreenUtil.w(68)
                y: ScreenUtil.w(12)
                width: ScreenUtil.w(60); height: 1
                color: cell.theme.captionTextColor
            }
            Rectangle {
                x: separatorText.x + separatorText.width + ScreenUtil.w(8)
                y: ScreenUtil.w(12)
                width: ScreenUtil.w(60); height: 1
                color: cell.theme.captionTextColor
            }
        }
    }
    // The service account's tip, with its link to the help centre.
    Component {
        id: tipPart
        Text {
            objectName: "serviceTip"
            width: cell.width
            bottomPadding: ScreenUtil.w(20)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: Lang.t("custom_service_tip_start") + "<a href=\"help\">" + Lang.t("custom_service_tip_kw") + "</a>" + Lang.t("custom_service_tip_end")
            linkColor: cell.theme.accentColor
            color: cell.theme.secondaryTextColor
            font: cell.sized(ScreenUtil.sp(12))
            onLinkActivated: cell.controller.openHelp()
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }

    // The name header of group and topic messages: the name, the badges the service vouches
    // for (the role, the identity, the level), the time.
    Component {
        id: headerPiece
        Row {
            x: cell.bubbleX
            y: cell.lineRoom
            spacing: ScreenUtil.w(4)
            height: ScreenUtil.w(16)
            Text {
                objectName: "senderName_" + cell.index
                text: cell.row.nickName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                width: Math.min(implicitWidth, ScreenUtil.w(140))
                color: cell.row.userType === 2 ? "#FF9A3D" : cell.row.userType === 1 ? "#34C77B" : cell.theme.bodyColor
                font: cell.sized(ScreenUtil.sp(12))
                anchors.verticalCenter: parent.verticalCenter
            }
            Repeater {
                model: {
                    let out = []
                    if (cell.row.userType !== 0)
                        out.push({name: "roleBadge", label: cell.row.userType === 2 ? Lang.t("communityOwner") : Lang.t("administrator"), fill: cell.row.userType === 2 ? "#FF9A3D" : "#34C77B"})
                    if (cell.row.identity !== "")
                        out.push({name: "identityBadge", label: cell.row.identity, fill: "#34C77B"})
                    if (cell.row.level !== "")
                        out.push({name: "levelBadge", label: "LV." + cell.row.level, fill: cell.theme.captionTextColor})
                    return out
                }
                ChatBadge {
                    required property var modelData
                    objectName: modelData.name + "_" + cell.index
                    label: modelData.label
                    fill: modelData.fill
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Text {
                text: cell.row.timeText
                color: cell.theme.secondaryTextColor
                font: cell.sized(ScreenUtil.sp(10))
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    // The quoted message at the top of a reply's bubble: tapped, it shows the quoted message;
    // its corner mark scrolls the chat to it.
    Component {
        id: quotePiece
        Rectangle {
            objectName: "quote_" + cell.index
            x: cell.bubble.x + ScreenUtil.w(10)
            y: cell.bubble.y + ScreenUtil.w(8)
            width: Math.min(cell.bubbleMax - ScreenUtil.w(20), Math.max(ScreenUtil.w(200), quoteText.implicitWidth + ScreenUtil.w(50)))
            height: Math.max(ScreenUtil.w(54), quoteText.y + quoteText.height + ScreenUtil.w(6))
            radius: ScreenUtil.w(6)
            color: Qt.rgba(1, 1, 1, 0.1)
            MouseArea { anchors.fill: parent; onClicked: cell.controller.openQuote(cell.index) }
            Text {
                id: quoteName
                x: ScreenUtil.w(8)
                y: ScreenUtil.w(6)
                text: cell.row.quoteName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                width: Math.min(implicitWidth, ScreenUtil.w(100))
                color: cell.textColor
                opacity: 0.7
                font: cell.sized(ScreenUtil.sp(11))
            }
            Text {
                x: quoteName.x + quoteName.width + ScreenUtil.w(6)
                y: ScreenUtil.w(6)
                text: cell.row.quoteTime
                color: cell.textColor
                opacity: 0.5
                font: cell.sized(ScreenUtil.sp(10))
            }
            Text {
                id: quoteText
                x: ScreenUtil.w(8)
                y: ScreenUtil.w(8) + Math.max(quoteName.height, ScreenUtil.sp(10))
                width: parent.width - ScreenUtil.w(44)
                text: cell.row.quotePreview
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: cell.textColor
                opacity: 0.7
                font: cell.sized(ScreenUtil.sp(12))
            }
            Text {
                x: parent.width - width
                width: ScreenUtil.w(36)
                height: width
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\u21A9"
                color: cell.textColor
                font: cell.sized(ScreenUtil.sp(16))
                MouseArea {
                    objectName: "quoteJump_" + cell.index
                    anchors.fill: parent
                    onClicked: cell.controller.jumpToQuote(cell.index)
                }
            }
        }
    }
    // Below a long text: open it whole, or fold it again.
    Component {
        id: foldPiece
        Text {
            objectName: "foldLink_" + cell.index
            x: cell.bubble.x + ScreenUtil.w(10)
            y: cell.bubble.y + cell.bubble.height - ScreenUtil.w(8) - height
            text: cell.row.open ? Lang.t("long_textmsg_close") : "..." + Lang.t("long_textmsg_open")
            color: cell.theme.accentColor
            font: cell.sized(ScreenUtil.sp(13))
            MouseArea { anchors.fill: parent; onClicked: cell.controller.toggleFold(cell.index) }
        }
    }
    // Beside the bubble: a failed message's mark to send it again, or the busy mark while it goes
    // out.
    Component {
        id: resendMark
        Rectangle {
            objectName: "resend_" + cell.index
            x: cell.mirrored ? cell.bubble.x - ScreenUtil.w(6) - width : cell.bubble.x + cell.bubble.width + ScreenUtil.w(6)
            y: cell.bubble.y + (cell.bubble.height - height) / 2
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
            x: cell.mirrored ? cell.bubble.x - ScreenUtil.w(6) - width : cell.bubble.x + cell.bubble.width + ScreenUtil.w(6)
            y: cell.bubble.y + (cell.bubble.height - height) / 2
            running: true
            width: ScreenUtil.w(18); height: width
        }
    }
    // Videos: a play mark over the cover.
    Component {
        id: playMark
        Rectangle {
            anchors.centerIn: parent
            width: ScreenUtil.w(36); height: width; radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.5)
            Text { anchors.centerIn: parent; anchors.horizontalCenterOffset: 2; text: "\u25B6"; color: "white"; font: cell.sized(ScreenUtil.sp(16)) }
        }
    }
}
