import QtQuick
import Talvenor

// The creation menu of the me tab: create a role or a scene, or add a storyline to either.
SheetLayout {
    id: sheet
    barLabel: Lang.t("ack")
    readonly property var theme: ThemManger.theme

    Text {
        text: Lang.t("create")
        textFormat: Text.PlainText
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
    }
    SheetMenuRow {
        objectName: "createRoleRow"
        wholeRow: true
        icon: "qrc:/assets/images/createRBT.svg"
        title: Lang.t("create_role")
        subtitle: Lang.t("createPrivateCustomAIRole")
        onTapped: {
            TNbottomsheet.dismiss(sheet.sheetId)
            TNbottomsheet.openCreateRoleStepTwo()
        }
    }
    SheetMenuRow {
        objectName: "addStorylineToRoleRow"
        indent: ScreenUtil.w(20)
        iconSize: ScreenUtil.w(24)
        icon: "qrc:/assets/images/createRBTstoryLine.svg"
        title: Lang.t("add_storyline_to_role")
        subtitle: Lang.t("updateCharacterStoryline")
        onTapped: {
            TNbottomsheet.dismiss(sheet.sheetId)
            Navigator.open("/selecte-role-list-page", {})
        }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: ScreenUtil.w(330)
        height: ScreenUtil.w(1)
        radius: ScreenUtil.w(1)
        color: Qt.rgba(sheet.theme.white.r, sheet.theme.white.g, sheet.theme.white.b, 0.2)
    }
    SheetMenuRow {
        objectName: "createSceneRow"
        icon: "qrc:/assets/images/createScene.svg"
        title: Lang.t("create_scene")
        subtitle: Lang.t("createPrivateCustomMultiAIScenario")
        onTapped: {
            TNbottomsheet.dismiss(sheet.sheetId)
            Navigator.open("/creat-scene_full", { "create_scene_config": TNbottomsheet.createModeConfig() })
        }
    }
    SheetMenuRow {
        objectName: "addStorylineToSceneRow"
        indent: ScreenUtil.w(20)
        iconSize: ScreenUtil.w(24)
        icon: "qrc:/assets/images/createRBTstoryLine.svg"
        title: Lang.t("addStorylineToScenarioMode")
        subtitle: Lang.t("updateScenarioWithStoryline")
        onTapped: {
            TNbottomsheet.dismiss(sheet.sheetId)
            Navigator.open("/my-scenes", { "myscene_page_type": "addStoryline", "isSelf": true })
        }
    }
    Item { width: 1; height: ScreenUtil.w(36) }
    Text {
        width: parent.width
        text: "*" + Lang.t("importAIRoleToScenario")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: sheet.theme.secondaryTextColor
        font.pixelSize: ScreenUtil.sp(12)
        font.weight: Font.Medium
    }
    // The bottom bar only confirms that the menu was read: it closes the sheet.
    onBarTapped: TNbottomsheet.dismiss(sheet.sheetId)
}
