pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Settings

// Who may add the user as a friend; the choice goes back to the settings home.
TNBaseGetXView {
    id: view
    required property SettingAddFirendController controller
    pageName: Lang.t("add_me_as_a_friend")
    backIconClick: function() { view.controller.systemBack() }

    SettingsColumn {
        SettingsHeader { text: Lang.t("add_friend_verification_method") }
        Repeater {
            model: ["addMeUnlimite", "add_me_as_a_friend_requires_my_confirmation",
                    "do_not_allow_everyone_to_add_me_as_a_friend"]
            delegate: SettingsCell {
                required property string modelData
                required property int index
                objectName: "policy_" + index
                title: Lang.t(modelData)
                checkable: true
                checked: view.controller.selectedType === index
                onTapped: view.controller.settype(index)
            }
        }
    }
}
