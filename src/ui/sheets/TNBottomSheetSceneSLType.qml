import QtQuick
import Talvenor

// The owner's menu on the scene storyline preview: edit the roles or the storyline. Each row
// closes the menu before its action runs.
SheetLayout {
    id: sheet
    barLabel: Lang.t("cancel")
    readonly property var theme: ThemManger.theme

    Text {
        text: Lang.t("current_storyline")
        textFormat: Text.PlainText
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
    }
    SheetMenuRow {
        objectName: "editRolesRow"
        wholeRow: true
        icon: "qrc:/assets/images/createRBT.svg"
        title: Lang.t("editParticipatingCharacters")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "editRoles")
    }
    SheetMenuRow {
        objectName: "editStorylineRow"
        icon: "qrc:/assets/images/newIcon.svg"
        tintIcon: false
        title: Lang.t("editStoryline")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "editStoryline")
    }
    Item { width: 1; height: ScreenUtil.w(28) }
    onBarTapped: TNbottomsheet.dismiss(sheet.sheetId)
}
