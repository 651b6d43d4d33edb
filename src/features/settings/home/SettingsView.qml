import QtQuick
import Talvenor
import Talvenor.Settings

// The settings home: privacy, system and account rows.
TNBaseGetXView {
    id: view
    required property SettingsController controller
    pageName: Lang.t("system_settings")
    readonly property var theme: ThemManger.theme
    // The palette's name is read again whenever the palette changes.
    Connections {
        target: ThemManger
        function onThemeChanged() { view.controller.getCurrentThemeConfig() }
    }

    SettingsColumn {
        objectName: "settingsColumn"
        SettingsHeader { text: Lang.t("privacy_settings") }
        SettingsCell {
            objectName: "rowAddFriend"
            title: Lang.t("add_me_as_a_friend")
            trailingText: Lang.t(view.controller.addFriendKey)
            onTapped: view.controller.toSetAddFrindType()
        }
        SettingsHeader { text: Lang.t("system_settings") }
        SettingsCell {
            objectName: "rowTheme"
            title: Lang.t("theme_color_switching")
            trailingText: Lang.t(view.controller.currentThemeName)
            gradientText: true
            onTapped: view.controller.toSettingTheme()
        }
        SettingsCell {
            objectName: "rowReplyLanguage"
            title: Lang.t("switch_global_reply")
            trailingText: view.controller.currentLanguageName
            onTapped: view.controller.toSettingReplyLanguge()
        }
        SettingsCell {
            objectName: "rowAbout"
            title: Lang.t("about_talvenor")
            onTapped: view.controller.open("/setting-about")
        }
        SettingsCell {
            objectName: "rowFontSize"
            title: Lang.t("fontSize")
            onTapped: view.controller.open("/adjust-text-scale")
        }
        SettingsCell {
            objectName: "rowHelp"
            title: Lang.t("helpDocumentation")
            onTapped: view.controller.open("/help-page")
        }
        SettingsCell {
            objectName: "rowEasterEgg"
            title: Lang.t("easterEggSwitch")
            showArrow: false
            TNSwitch {
                objectName: "easterEggSwitch"
                value: TNTODO.easterEggSwitch
                onChanged: view.controller.toggleEasterEgg()
            }
        }
        SettingsCell {
            objectName: "rowBubbleBlur"
            title: Lang.t("bubbleBlur")
            showArrow: false
            TNSwitch {
                objectName: "bubbleBlurSwitch"
                value: TNTODO.bubbleBlur
                onChanged: view.controller.toggleBubbleBlur()
            }
        }
        SettingsCell {
            objectName: "rowExportList"
            title: Lang.t("chatExportList")
            onTapped: view.controller.open("/chat-history-export")
        }
        SettingsCell {
            objectName: "rowClearCache"
            title: Lang.t("clearCache")
            trailingText: view.controller.cacheText
            onTapped: view.controller.clearCacheTip()
        }
        SettingsHeader { text: Lang.t("account") }
        SettingsCell {
            objectName: "rowBlocklist"
            title: Lang.t("blocklist_pingbi")
            onTapped: view.controller.open("/my-block-author")
        }
        SettingsCell {
            objectName: "rowOnlineStatus"
            title: Lang.t("online_status")
            trailingText: Lang.t(view.controller.onlineStatusIndex !== 0 ? "im_status_cloaking" : "im_status_online")
            onTapped: view.controller.showImStatusSheet()
        }
        SettingsCell {
            objectName: "rowChangePassword"
            title: Lang.t("change_password")
            onTapped: view.controller.open("/forget-pwd", { "isChangePwd": true })
        }
        SettingsCell {
            objectName: "rowLogOut"
            title: Lang.t("log_out")
            onTapped: view.controller.logOutTip()
        }
    }
}
