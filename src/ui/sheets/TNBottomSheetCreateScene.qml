import QtQuick
import Talvenor

// Adding a role to a scene storyline: copy an existing role (the whole row reacts) or write a new
// role for this scene only (its texts react). Each choice closes the sheet before it runs; "ack"
// does nothing.
SheetLayout {
    id: sheet
    barLabel: Lang.t("ack")
    readonly property var theme: ThemManger.theme

    Text {
        text: Lang.t("add_role")
        textFormat: Text.PlainText
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
    }
    SheetMenuRow {
        objectName: "addFromExistingRow"
        wholeRow: true
        icon: "qrc:/assets/images/createRBT.svg"
        title: Lang.t("add_from_existing_role_list")
        subtitle: Lang.t("add_from_existing_role_list_and_scene_role_card")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "selectRole")
    }
    SheetMenuRow {
        objectName: "createSceneRoleRow"
        icon: "qrc:/assets/images/newIcon.svg"
        tintIcon: false
        title: Lang.t("create_new_scene_role_card")
        subtitle: Lang.t("scene_role_card_only_for_scene_mode_call")
        onTapped: TNbottomsheet.closeAndRun(sheet.sheetId, "createRole")
    }
    Item { width: 1; height: ScreenUtil.w(20) }
}
