import QtQuick
import Talvenor

// A new storyline for a role: from an existing role's storyline (the whole row reacts) or an
// empty one (its texts react). Each choice closes the sheet before it runs.
SheetLayout {
    id: sheet
    barLabel: Lang.t("cancel")
    readonly property var theme: ThemManger.theme

    Text {
        text: Lang.t("add_storyline_to_role")
        textFormat: Text.PlainText
        color: sheet.theme.titleTextColor
        font: TNFont.st2
    }
    SheetMenuRow {
        objectName: "addFromExistingStoryline"
        wholeRow: true
        icon: "qrc:/assets/images/createRBT.svg"
        title: Lang.t("add_from_existing_role_list")
        subtitle: Lang.t("add_from_existing_role_list_and_scene_role_card")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "addFromExisting")
    }
    SheetMenuRow {
        objectName: "createNewStoryline"
        icon: "qrc:/assets/images/newIcon.svg"
        tintIcon: false
        title: Lang.t("create_new_storyline")
        subtitle: Lang.t("create_new_storyline_intro")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "createNew")
    }
}
