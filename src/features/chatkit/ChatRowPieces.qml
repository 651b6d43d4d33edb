pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.ChatKit

// The pieces of a message row that only some rows show, one component each, one set shared by
// every row of an engine: the row (ChatRowItem) makes the ones it needs, gives each itself as `cell` and lays
// them where its geometry says. The kind's own pieces (a Markdown text, a picture or video, the
// separator, the tip) and the parts of a message (the time line, the name header, the
// fold link, the failed or sending mark). A reply's quote and a video's play mark the row draws
// itself.
QtObject {
    // A Markdown text (the service's formatted replies): links open through the allow-list.
    readonly property Component markdown: Component {
        MarkDownText {
            required property ChatRowItem cell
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
    // a tap on the bubble opens it. The row fetches it (mediaPicture) and lays the spinner over
    // it while it is slow to come.
    readonly property Component media: Component {
        Image {
            required property ChatRowItem cell
            objectName: "media_" + cell.index
            x: cell.bubble.x
            y: cell.bubble.y
            width: cell.bubble.width
            height: cell.bubble.height
            source: cell.mediaPicture
            asynchronous: true
            // The box has the picture's aspect; a sliver held at the box's least side is
            // shown whole, never cut.
            fillMode: Image.PreserveAspectFit
        }
    }
    readonly property Component spinner: Component {
        TNSpinner {
            required property ChatRowItem cell
            anchors.centerIn: parent
        }
    }

    // The line above the history read before, between two rules.
    readonly property Component separator: Component {
        Item {
            id: separator
            required property ChatRowItem cell
            width: cell.width
            height: ScreenUtil.w(44)
            Text {
                id: separatorText
                objectName: "notice_" + separator.cell.index
                x: (parent.width - width) / 2
                height: ScreenUtil.w(24)
                verticalAlignment: Text.AlignVCenter
                text: separator.cell.row.noticeText
                textFormat: Text.PlainText
                color: ThemManger.theme.secondaryTextColor
                font: separator.cell.sized(ScreenUtil.sp(12))
            }
            Rectangle {
                x: separatorText.x - ScreenUtil.w(68)
                y: ScreenUtil.w(12)
                width: ScreenUtil.w(60); height: 1
                color: ThemManger.theme.captionTextColor
            }
            Rectangle {
                x: separatorText.x + separatorText.width + ScreenUtil.w(8)
                y: ScreenUtil.w(12)
                width: ScreenUtil.w(60); height: 1
                color: ThemManger.theme.captionTextColor
            }
        }
    }

    // The service account's tip, with its link to the help centre.
    readonly property Component tip: Component {
        Text {
            id: tip
            required property ChatRowItem cell
            objectName: "serviceTip"
            width: cell.width
            bottomPadding: ScreenUtil.w(20)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: Lang.t("custom_service_tip_start") + "<a href=\"help\">" + Lang.t("custom_service_tip_kw") + "</a>" + Lang.t("custom_service_tip_end")
            linkColor: ThemManger.theme.accentColor
            color: ThemManger.theme.secondaryTextColor
            font: tip.cell.sized(ScreenUtil.sp(12))
            onLinkActivated: tip.cell.controller.openHelp()
            HoverHandler { cursorShape: tip.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }

    // The time line above a message that came long after the one before, on the band the row
    // draws.
    readonly property Component timeLine: Component {
        Text {
            id: line
            required property ChatRowItem cell
            x: (cell.width - implicitWidth) / 2
            y: ScreenUtil.w(1) + (ScreenUtil.w(20) - implicitHeight) / 2
            text: cell.row.timeText
            color: "white"
            font: line.cell.sized(ScreenUtil.sp(11))
        }
    }

    // The name header of group and topic messages: the name, the badges the service vouches
    // for (the role, the identity, the level), the time.
    readonly property Component header: Component {
        Row {
            id: header
            required property ChatRowItem cell
            x: cell.bubbleX
            y: cell.lineRoom
            spacing: ScreenUtil.w(4)
            height: ScreenUtil.w(16)
            Text {
                objectName: "senderName_" + header.cell.index
                text: header.cell.row.nickName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                width: Math.min(implicitWidth, ScreenUtil.w(140))
                color: header.cell.row.userType === 2 ? "#FF9A3D" : header.cell.row.userType === 1 ? "#34C77B" : ThemManger.theme.bodyColor
                font: header.cell.sized(ScreenUtil.sp(12))
                anchors.verticalCenter: parent.verticalCenter
            }
            Repeater {
                model: {
                    const row = header.cell.row
                    let out = []
                    if (row.userType !== 0)
                        out.push({name: "roleBadge", label: row.userType === 2 ? Lang.t("communityOwner") : Lang.t("administrator"), fill: row.userType === 2 ? "#FF9A3D" : "#34C77B"})
                    if (row.identity !== "")
                        out.push({name: "identityBadge", label: row.identity, fill: "#34C77B"})
                    if (row.level !== "")
                        out.push({name: "levelBadge", label: "LV." + row.level, fill: ThemManger.theme.captionTextColor})
                    return out
                }
                ChatBadge {
                    required property var modelData
                    objectName: modelData.name + "_" + header.cell.index
                    label: modelData.label
                    fill: modelData.fill
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Text {
                text: header.cell.row.timeText
                color: ThemManger.theme.secondaryTextColor
                font: header.cell.sized(ScreenUtil.sp(10))
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    // Below a long text: open it whole, or fold it again (the row takes its taps).
    readonly property Component fold: Component {
        Text {
            id: fold
            required property ChatRowItem cell
            objectName: "foldLink_" + cell.index
            x: cell.bubble.x + ScreenUtil.w(10)
            y: cell.bubble.y + cell.bubble.height - ScreenUtil.w(8) - height
            text: cell.row.open ? Lang.t("long_textmsg_close") : "..." + Lang.t("long_textmsg_open")
            color: ThemManger.theme.accentColor
            font: fold.cell.sized(ScreenUtil.sp(13))
        }
    }

    // Beside the bubble: a failed message's mark to send it again, or the busy mark while it goes
    // out.
    readonly property Component resend: Component {
        Rectangle {
            id: resend
            required property ChatRowItem cell
            objectName: "resend_" + cell.index
            x: cell.mirrored ? cell.bubble.x - ScreenUtil.w(6) - width : cell.bubble.x + cell.bubble.width + ScreenUtil.w(6)
            y: cell.bubble.y + (cell.bubble.height - height) / 2
            width: ScreenUtil.w(20); height: width; radius: width / 2
            color: "#E5484D"
            Text { anchors.centerIn: parent; text: "!"; color: "white"; font.pixelSize: ScreenUtil.sp(13); font.bold: true }
            MouseArea { anchors.fill: parent; onClicked: resend.cell.controller.resend(resend.cell.index) }
            ToolTip.visible: resendHover.hovered
            ToolTip.text: Lang.t("msg_send_fail_resend")
            HoverHandler { id: resendHover }
        }
    }
    readonly property Component sending: Component {
        BusyIndicator {
            required property ChatRowItem cell
            x: cell.mirrored ? cell.bubble.x - ScreenUtil.w(6) - width : cell.bubble.x + cell.bubble.width + ScreenUtil.w(6)
            y: cell.bubble.y + (cell.bubble.height - height) / 2
            running: true
            width: ScreenUtil.w(18); height: width
        }
    }
}
