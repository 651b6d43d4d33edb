import QtQuick
import Talvenor
import Talvenor.Conversations

// A system notice row: title, label and date, then the whole content as plain text.
AnnouncementNoticeCard {
    id: row
    property string title
    property string content
    property string date

    Column {
        width: parent.width
        spacing: 8
        Row {
            width: parent.width
            spacing: 6
            Text {
                width: Math.min(implicitWidth, parent.width - kindLabel.width - dateLabel.width - 12)
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16)
            }
            Text {
                id: kindLabel
                anchors.verticalCenter: parent.verticalCenter
                text: Lang.t("system_notification")
                textFormat: Text.PlainText
                color: ThemManger.theme.gradientTextStart
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
        Text {
            width: parent.width
            text: row.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: ThemManger.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(14)
        }
    }
    Text {
        id: dateLabel
        // Inside the card's padded body: level with the first line, at its right end.
        anchors.right: parent.right
        y: 4
        text: row.date
        textFormat: Text.PlainText
        color: ThemManger.theme.secondaryTextColor
        font.pixelSize: ScreenUtil.sp(11)
    }
}
