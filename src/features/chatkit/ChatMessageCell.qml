pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.ChatKit

// One message of a chat with people: a separator, a revoked or group notice, the service
// account's tip, or the avatar with the bubble: text (folded when long), Markdown, reply with its
// quote, picture or video, with the name header in group and topic chats. A long press or a
// right click opens the menu; a failed message offers to send it again. The one message cell
// (TNBaseChatHistoryItemCell) of the chat with a person, the group chat and the community topic
// chat, through ChatHistoryList.
//
// A list shows many of them, so each row is made of what it shows and nothing else: the cell
// makes one row per kind (a text, a Markdown text, a picture or video, a notice, the tip), and the
// row adds the parts only some messages have (the time line, the name header, the quote, the fold
// link, the failed or sending mark, the play mark, the avatar's tap area) when it is made. A row
// whose kind or parts change (a time line comes or goes, a message fails or goes out) is made
// again. Every piece is placed by the cell's few numbers below, not by nested positioners, and
// the components are bound to this file, so their bindings compile (a Loader would refuse bound
// components in this Qt, which is why the cell makes its row itself).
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
    readonly property bool media: itemType === 3 || itemType === 5

    // The row's geometry: the time line's room above the message, the name header's above the
    // bubble, the bubble's x (mirrored rows measure it from the right) and its widest.
    readonly property real lineRoom: showTimeLine ? ScreenUtil.w(28) : 0
    readonly property real headerRoom: showHeader ? ScreenUtil.w(20) : 0
    readonly property real bubbleX: ScreenUtil.w(44)
    readonly property real bubbleMax: Math.min(ScreenUtil.w(320), width - ScreenUtil.w(74))
    // The text bubble's colours.
    readonly property color bubbleColor: community ? (isSelf ? Qt.rgba(theme.mainColor.r, theme.mainColor.g, theme.mainColor.b, 0.1) : theme.widgetColor)
                                                   : (isSelf ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.7))
    // The name header's badges: the role, the identity and the level the service vouches for.
    readonly property var badgeList: {
        if (!showHeader)
            return []
        let out = []
        if (userType !== 0)
            out.push({name: "roleBadge", label: userType === 2 ? Lang.t("communityOwner") : Lang.t("administrator"), fill: userType === 2 ? "#FF9A3D" : "#34C77B"})
        if (identity !== "")
            out.push({name: "identityBadge", label: identity, fill: "#34C77B"})
        if (level !== "")
            out.push({name: "levelBadge", label: "LV." + level, fill: theme.captionTextColor})
        return out
    }
    readonly property color textColor: community ? theme.titleTextColor : (isSelf ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(1, 1, 1, 0.9))

    objectName: "messageCell_" + index
    height: shown ? shown.height : 0

    // The row shown, made for the cell's kind and parts once the cell has its data.
    property Item shown: null
    readonly property Component rowKind: cellKind === "message" ? (media ? mediaRow : isMarkdown ? markdownRow : textRow)
                                        : cellKind === "serviceTip" ? serviceTipRow : cellKind === "separator" ? separatorRow : noticeRow
    property bool complete: false
    Component.onCompleted: {
        cell.complete = true
        cell.remake()
    }
    // A change of the kind or of the parts a row was made with makes it again.
    onRowKindChanged: remake()
    onShowTimeLineChanged: remake()
    onFailedChanged: remake()
    onSendingChanged: remake()
    onHasQuoteChanged: remake()
    onFoldsChanged: remake()
    function remake() {
        if (!cell.complete)
            return
        const old = cell.shown
        if (old !== null) {
            old.visible = false
            old.destroy()
        }
        cell.shown = cell.rowKind.createObject(cell) as Item
    }

    // The long-press menu belongs to the list; the cell says where it was asked for.
    signal menuRequested(int row, Item anchor, real x, real y)

    // The parts of a message row that only some rows have, added when the row is made.
    function addParts(row: Item, face: Item, bubble: Item) {
        if (cell.showTimeLine)
            timeLinePiece.createObject(row)
        if (cell.community) {
            avatarTap.createObject(face)
            headerPiece.createObject(row)
        }
        if (cell.failed)
            resendMark.createObject(bubble)
        else if (cell.sending)
            sendingMark.createObject(bubble)
    }

    // A text message: the avatar and the bubble holding the text, the quote above it and the fold
    // link below it when the message has them (the text's padding leaves them room).
    Component {
        id: textRow
        Item {
            id: row
            width: cell.width
            property Item quote: null
            property Item fold: null
            height: cell.lineRoom + Math.max(ScreenUtil.w(36), cell.headerRoom + bubble.height) + ScreenUtil.w(20)
            TNAvatar {
                id: face
                x: cell.mirrored ? row.width - width : 0
                y: cell.lineRoom
                width: ScreenUtil.w(36)
                height: width
                link: cell.avatar
                name: cell.nickName
            }
            Rectangle {
                id: bubble
                objectName: "bubble_" + cell.index
                x: cell.mirrored ? row.width - cell.bubbleX - width : cell.bubbleX
                y: cell.lineRoom + cell.headerRoom
                width: textItem.width
                height: Math.max(ScreenUtil.w(36), textItem.height)
                radius: ScreenUtil.w(10)
                color: cell.bubbleColor
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onPressAndHold: (mouse) => cell.menuRequested(cell.index, bubble, mouse.x, mouse.y)
                    onClicked: (mouse) => {
                        if (mouse.button === Qt.RightButton)
                            cell.menuRequested(cell.index, bubble, mouse.x, mouse.y)
                    }
                }
                Text {
                    id: textItem
                    objectName: "messageText_" + cell.index
                    readonly property real least: Math.max(row.quote ? row.quote.width : 0, row.fold ? row.fold.width : 0) + ScreenUtil.w(20)
                    width: Math.min(cell.bubbleMax, Math.max(implicitWidth, least))
                    leftPadding: ScreenUtil.w(10)
                    rightPadding: ScreenUtil.w(10)
                    topPadding: ScreenUtil.w(8) + (row.quote ? row.quote.height + ScreenUtil.w(6) : 0)
                    bottomPadding: ScreenUtil.w(8) + (row.fold ? row.fold.height + ScreenUtil.w(6) : 0)
                    text: cell.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: cell.textColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
            }
            Component.onCompleted: {
                cell.addParts(row, face, bubble)
                if (cell.hasQuote)
                    row.quote = quotePiece.createObject(bubble) as Item
                if (cell.folds)
                    row.fold = foldPiece.createObject(bubble) as Item
            }
        }
    }

    // A Markdown text (the service's formatted replies): links open through the allow-list.
    Component {
        id: markdownRow
        Item {
            id: row
            width: cell.width
            height: cell.lineRoom + Math.max(ScreenUtil.w(36), cell.headerRoom + bubble.height) + ScreenUtil.w(20)
            TNAvatar {
                id: face
                x: cell.mirrored ? row.width - width : 0
                y: cell.lineRoom
                width: ScreenUtil.w(36)
                height: width
                link: cell.avatar
                name: cell.nickName
            }
            Rectangle {
                id: bubble
                objectName: "bubble_" + cell.index
                x: cell.mirrored ? row.width - cell.bubbleX - width : cell.bubbleX
                y: cell.lineRoom + cell.headerRoom
                width: markdown.width
                height: Math.max(ScreenUtil.w(36), markdown.height)
                radius: ScreenUtil.w(10)
                color: cell.bubbleColor
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onPressAndHold: (mouse) => cell.menuRequested(cell.index, bubble, mouse.x, mouse.y)
                    onClicked: (mouse) => {
                        if (mouse.button === Qt.RightButton)
                            cell.menuRequested(cell.index, bubble, mouse.x, mouse.y)
                    }
                }
                MarkDownText {
                    id: markdown
                    width: Math.min(cell.bubbleMax, implicitWidth)
                    leftPadding: ScreenUtil.w(10)
                    rightPadding: ScreenUtil.w(10)
                    topPadding: ScreenUtil.w(8)
                    bottomPadding: ScreenUtil.w(8)
                    intro: cell.text
                    fontSize: 12
                }
            }
            Component.onCompleted: cell.addParts(row, face, bubble)
        }
    }

    // A picture or a video's cover, in the box its own aspect gives (ChatCellRules::mediaBox).
    Component {
        id: mediaRow
        Item {
            id: row
            width: cell.width
            height: cell.lineRoom + Math.max(ScreenUtil.w(36), cell.headerRoom + bubble.height) + ScreenUtil.w(20)
            TNAvatar {
                id: face
                x: cell.mirrored ? row.width - width : 0
                y: cell.lineRoom
                width: ScreenUtil.w(36)
                height: width
                link: cell.avatar
                name: cell.nickName
            }
            Rectangle {
                id: bubble
                objectName: "bubble_" + cell.index
                x: cell.mirrored ? row.width - cell.bubbleX - width : cell.bubbleX
                y: cell.lineRoom + cell.headerRoom
                width: ScreenUtil.w(cell.mediaWidth)
                height: ScreenUtil.w(cell.mediaHeight)
                radius: ScreenUtil.w(8)
                color: Qt.rgba(0, 0, 0, 0.3)
                TNImage {
                    anchors.fill: parent
                    link: cell.mediaSource.indexOf("://") >= 0 || cell.mediaSource === "" ? cell.mediaSource : "file://" + cell.mediaSource
                    showLoding: true
                    // The box has the picture's aspect; a sliver held at the box's least side is
                    // shown whole, never cut.
                    fillMode: Image.PreserveAspectFit
                }
                MouseArea {
                    objectName: "media_" + cell.index
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: (mouse) => {
                        if (mouse.button === Qt.RightButton)
                            cell.menuRequested(cell.index, bubble, mouse.x, mouse.y)
                        else
                            cell.controller.openMedia(cell.index)
                    }
                    onPressAndHold: (mouse) => cell.menuRequested(cell.index, bubble, mouse.x, mouse.y)
                }
            }
            Component.onCompleted: {
                cell.addParts(row, face, bubble)
                if (cell.itemType === 5)
                    playMark.createObject(bubble)
            }
        }
    }

    // A revoked message's or a group's notice.
    Component {
        id: noticeRow
        Text {
            objectName: "notice_" + cell.index
            width: cell.width
            height: ScreenUtil.w(44)
            bottomPadding: ScreenUtil.w(20)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: cell.noticeText
            textFormat: Text.PlainText
            color: cell.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(12)
        }
    }
    // The line above the history read before, between two rules.
    Component {
        id: separatorRow
        Item {
            width: cell.width
            height: ScreenUtil.w(44)
            Text {
                id: separatorText
                objectName: "notice_" + cell.index
                x: (parent.width - width) / 2
                height: ScreenUtil.w(24)
                verticalAlignment: Text.AlignVCenter
                text: cell.noticeText
                textFormat: Text.PlainText
                color: cell.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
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
        id: serviceTipRow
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
            font.pixelSize: ScreenUtil.sp(12)
            onLinkActivated: cell.controller.openHelp()
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }

    // The parts only some message rows have (see addParts and the rows).

    // The time line above a message that came long after the one before.
    Component {
        id: timeLinePiece
        Rectangle {
            x: (parent.width - width) / 2
            y: ScreenUtil.w(1)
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
    // Group and topic chats: the avatar opens the member's sheet, a long press mentions them.
    Component {
        id: avatarTap
        MouseArea {
            objectName: "avatar_" + cell.index
            anchors.fill: parent
            onClicked: cell.controller.avatarTapped(cell.index)
            onPressAndHold: {
                if (!cell.isSelf)
                    cell.controller.avatarLongPressed(cell.index)
            }
        }
    }
    // The name header of group and topic messages: the name, the badges the service vouches
    // for, the time.
    Component {
        id: headerPiece
        Row {
            x: cell.bubbleX
            y: cell.lineRoom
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
            Repeater {
                model: cell.badgeList
                ChatBadge {
                    required property var modelData
                    objectName: modelData.name + "_" + cell.index
                    label: modelData.label
                    fill: modelData.fill
                    anchors.verticalCenter: parent.verticalCenter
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
    // The quoted message at the top of a reply's bubble: tapped, it shows the quoted message;
    // its corner mark scrolls the chat to it.
    Component {
        id: quotePiece
        Rectangle {
            objectName: "quote_" + cell.index
            x: ScreenUtil.w(10)
            y: ScreenUtil.w(8)
            width: Math.min(cell.bubbleMax - ScreenUtil.w(20), Math.max(ScreenUtil.w(200), quoteText.implicitWidth + ScreenUtil.w(50)))
            height: Math.max(ScreenUtil.w(54), quoteText.y + quoteText.height + ScreenUtil.w(6))
            radius: ScreenUtil.w(6)
            color: Qt.rgba(1, 1, 1, 0.1)
            MouseArea { anchors.fill: parent; onClicked: cell.controller.openQuote(cell.index) }
            Text {
                id: quoteName
                x: ScreenUtil.w(8)
                y: ScreenUtil.w(6)
                text: cell.quoteName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                width: Math.min(implicitWidth, ScreenUtil.w(100))
                color: cell.textColor
                opacity: 0.7
                font.pixelSize: ScreenUtil.sp(11)
            }
            Text {
                x: quoteName.x + quoteName.width + ScreenUtil.w(6)
                y: ScreenUtil.w(6)
                text: cell.quoteTime
                color: cell.textColor
                opacity: 0.5
                font.pixelSize: ScreenUtil.sp(10)
            }
            Text {
                id: quoteText
                x: ScreenUtil.w(8)
                y: ScreenUtil.w(8) + Math.max(quoteName.height, ScreenUtil.sp(10))
                width: parent.width - ScreenUtil.w(44)
                text: cell.quotePreview
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: cell.textColor
                opacity: 0.7
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                x: parent.width - width
                width: ScreenUtil.w(36)
                height: width
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\u21A9"
                color: cell.textColor
                font.pixelSize: ScreenUtil.sp(16)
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
            x: ScreenUtil.w(10)
            y: parent.height - ScreenUtil.w(8) - height
            text: cell.open ? Lang.t("long_textmsg_close") : "..." + Lang.t("long_textmsg_open")
            color: cell.theme.accentColor
            font.pixelSize: ScreenUtil.sp(13)
            MouseArea { anchors.fill: parent; onClicked: cell.controller.toggleFold(cell.index) }
        }
    }
    // Beside the bubble: a failed message's mark to send it again, or the busy mark while it goes
    // out.
    Component {
        id: resendMark
        Rectangle {
            objectName: "resend_" + cell.index
            x: cell.mirrored ? -ScreenUtil.w(6) - width : parent.width + ScreenUtil.w(6)
            y: (parent.height - height) / 2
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
            x: cell.mirrored ? -ScreenUtil.w(6) - width : parent.width + ScreenUtil.w(6)
            y: (parent.height - height) / 2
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
            Text { anchors.centerIn: parent; anchors.horizontalCenterOffset: 2; text: "\u25B6"; color: "white"; font.pixelSize: ScreenUtil.sp(16) }
        }
    }
}
