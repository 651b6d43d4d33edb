import QtQuick
import Talvenor

// The second step of the creation menu: write a character card for scenes, or add one from the
// existing roles.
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
        objectName: "createCharacterCardRow"
        wholeRow: true
        icon: "qrc:/assets/images/createRBT.svg"
        title: Lang.t("create_character_card")
        subtitle: Lang.t("character_card_for_chats")
        // The sheet stays beneath the editor (hidden while a page covers it) and shows again,
        // with its two choices, when the user comes back.
        onTapped: Navigator.open("/creat-roles", { "create_role_config": TNbottomsheet.createModeConfig() })
    }
    SheetMenuRow {
        objectName: "copyRoleRow"
        icon: "qrc:/assets/images/createRBTstoryLine.svg"
        title: Lang.t("add_from_existing_role_list")
        subtitle: Lang.t("add_from_existing_role_list_and_scene_role_card")
        onTapped: {
            TNbottomsheet.dismiss(sheet.sheetId)
            Navigator.open("/create-role-from-rolelist", {})
        }
    }
    Item { width: 1; height: ScreenUtil.w(20) }
}
