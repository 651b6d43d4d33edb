import QtQuick
import Talvenor
import Talvenor.Conversations

// A reward notice row: who gave it, the amount and the giver's message.
AnnouncementNoticeCard {
    id: row
    property string sponsorId
    property string amount
    property string message
    property string date

    Column {
        width: parent.width
        spacing: 6
        Row {
            spacing: 6
            Text {
                text: Lang.t("received_reward")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "UID:" + row.sponsorId
                textFormat: Text.PlainText
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
        Text {
            text: "+" + row.amount
            textFormat: Text.PlainText
            color: ThemManger.theme.goldColor
            font.pixelSize: ScreenUtil.sp(16)
        }
        Text {
            width: parent.width
            text: row.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: ThemManger.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(12)
        }
    }
    Text {
        // Inside the card's padded body: level with the first line, at its right end.
        anchors.right: parent.right
        y: 4
        text: row.date
        textFormat: Text.PlainText
        color: ThemManger.theme.secondaryTextColor
        font.pixelSize: ScreenUtil.sp(11)
    }
}
