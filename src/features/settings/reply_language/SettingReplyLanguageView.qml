pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Settings

// The AI's reply language: four presets, or another language typed under "more languages".
TNBaseGetXView {
    id: view
    required property SettingReplyLanguageController controller
    pageName: Lang.t("reply_language")
    backIconClick: function() { view.controller.systemBack() }
    readonly property var theme: ThemManger.theme

    SettingsColumn {
        Item { width: 1; height: ScreenUtil.w(6) }
        Repeater {
            model: view.controller.languagePresets
            delegate: SettingsCell {
                required property var modelData
                objectName: "preset_" + modelData.showname
                title: modelData.showname
                checkable: true
                checked: view.controller.selectedLanguage === modelData.value
                onTapped: view.controller.choosePreset(modelData.value)
            }
        }
        SettingsHeader { text: Lang.t("this_adjustment_globally_takes_effect") }
        SettingsHeader { text: Lang.t("more_languages"); topPadding: ScreenUtil.w(24) }
        Rectangle {
            width: parent.width
            height: Math.max(ScreenUtil.w(52), other.implicitHeight)
            radius: ScreenUtil.w(6)
            color: view.theme.widgetColor
            LimitedTextField {
                id: other
                objectName: "otherLanguageField"
                anchors.fill: parent
                anchors.leftMargin: ScreenUtil.w(8)
                maxBytes: 300
                placeholderText: Lang.t("other")
                color: view.theme.bodyColor
                text: view.controller.otherLanguage
                font.pixelSize: ScreenUtil.sp(16)
                onAccepted: view.controller.chooseOther(other.text)
            }
        }
    }
}
