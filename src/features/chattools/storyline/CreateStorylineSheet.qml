import QtQuick
import Talvenor

// The author's two ways to add a storyline: from one of their roles, or a new one. Each row
// closes the sheet before its action runs.
SheetLayout {
    id: sheet
    barLabel: Lang.t("cancel")
    SheetMenuRow {
        objectName: "createFromRoleRow"
        wholeRow: true
        icon: "qrc:/assets/images/createRBT.svg"
        title: Lang.t("add_from_existing_role_list")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "add_from_existing_role_list")
    }
    SheetMenuRow {
        objectName: "createNewRow"
        icon: "qrc:/assets/images/newIcon.svg"
        tintIcon: false
        title: Lang.t("create_new_storyline")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "create_new_storyline")
    }
    Item { width: 1; height: ScreenUtil.w(28) }
    onBarTapped: TNbottomsheet.dismiss(sheet.sheetId)
}
