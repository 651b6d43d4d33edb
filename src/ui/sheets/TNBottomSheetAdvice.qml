import QtQuick
import Talvenor

// The feedback sheet of the about page. No service command takes feedback, so confirming
// closes the sheet and says plainly that the text was not sent.
SheetLayout {
    id: sheet
    barLabel: Lang.t("ack")
    horizontalPadding: ScreenUtil.w(20)
    verticalPadding: ScreenUtil.w(20)
    readonly property var theme: ThemManger.theme

    Text {
        width: parent.width
        text: Lang.t("give_us_some_feedback_or_suggestions")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
    }
    Item { width: 1; height: ScreenUtil.w(4) }
    Rectangle {
        x: ScreenUtil.w(10)
        width: Math.min(ScreenUtil.w(330), parent.width - ScreenUtil.w(20))
        height: ScreenUtil.w(190)
        radius: ScreenUtil.w(8)
        color: Qt.rgba(sheet.theme.black.r, sheet.theme.black.g, sheet.theme.black.b, 0.4)
        LimitedTextArea {
            id: field
            objectName: "adviceField"
            anchors.fill: parent
            padding: ScreenUtil.w(10)
            maxBytes: 2000
            color: sheet.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(12)
        }
    }
    onBarTapped: {
        const typed = field.text.trim() !== ""
        TNbottomsheet.dismiss(sheet.sheetId)
        if (typed)
            TNToast.showText(Lang.t("feedbackNotSentTip"))
    }
}
