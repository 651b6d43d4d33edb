import QtQuick
import Talvenor

// The online status choice: online, hidden, and cancel set apart.
Column {
    id: sheet
    property int sheetId: 0
    readonly property var theme: ThemManger.theme
    width: parent ? parent.width : 0
    topPadding: ScreenUtil.w(10)
    bottomPadding: ScreenUtil.w(16)

    component Choice: Text {
        id: choice
        signal chosen()
        height: ScreenUtil.w(50)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        color: ThemManger.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(16)
        font.weight: Font.Medium
        MouseArea { anchors.fill: parent; onClicked: choice.chosen() }
    }
    Choice {
        width: sheet.width
        objectName: "statusOnline"
        text: Lang.t("im_status_online")
        onChosen: TNbottomsheet.closeAndRun(sheet.sheetId, "online")
    }
    Choice {
        width: sheet.width
        objectName: "statusCloaking"
        text: Lang.t("im_status_cloaking")
        onChosen: TNbottomsheet.closeAndRun(sheet.sheetId, "cloaking")
    }
    Item { width: 1; height: ScreenUtil.w(8) }
    Choice {
        width: sheet.width
        objectName: "statusCancel"
        text: Lang.t("cancel")
        color: sheet.theme.secondaryTextColor
        onChosen: TNbottomsheet.dismiss(sheet.sheetId)
    }
}
