pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Settings

// The two service lines; the check mark stands on the line in use.
TNBaseGetXView {
    id: view
    required property SettingLinechangeController controller
    pageName: Lang.t("line_switching")

    SettingsColumn {
        SettingsHeader { text: Lang.t("line") }
        Repeater {
            model: ["international_line", "global_line"]
            delegate: SettingsCell {
                required property string modelData
                required property int index
                objectName: "line_" + index
                title: Lang.t(modelData)
                checkable: true
                checked: view.controller.selectedLine === index
                onTapped: view.controller.chooseLine(index)
            }
        }
        SettingsHeader { text: Lang.t("line_switch_note") }
    }
}
