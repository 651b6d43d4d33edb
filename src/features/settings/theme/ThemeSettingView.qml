pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Settings

// The theme: follow the system, dark or light, the custom palette, and the five colour schemes.
TNBaseGetXView {
    id: view
    required property ThemeSettingController controller
    pageName: Lang.t("theme_color_switching")
    readonly property var theme: ThemManger.theme

    SettingsColumn {
        SettingsHeader { text: Lang.t("basic_color") }
        SettingsCell {
            objectName: "rowFollowSystem"
            title: Lang.t("follow_system")
            showArrow: false
            TNSwitch {
                objectName: "followSystemSwitch"
                value: view.controller.isFollowSystem
                onChanged: (value) => view.controller.themSwitchOnchanged(value)
            }
        }
        SettingsCell {
            objectName: "rowDark"
            visible: !view.controller.isFollowSystem
            title: Lang.t("dark_mode")
            checkable: true
            checked: view.controller.themeType === 1
            onTapped: view.controller.chooseMode(1)
        }
        SettingsCell {
            objectName: "rowLight"
            visible: !view.controller.isFollowSystem
            title: Lang.t("light_mode")
            checkable: true
            checked: view.controller.themeType === 0
            onTapped: view.controller.chooseMode(0)
        }
        SettingsCell {
            objectName: "rowCustomMode"
            title: Lang.t("customMode")
            checkable: true
            checked: view.controller.isCustomTheme
            onTapped: view.controller.changeCustomThemeModel()
        }
        SettingsCell {
            objectName: "rowCustomPalette"
            visible: view.controller.isCustomTheme
            title: Lang.t("customThemeColor")
            onTapped: view.controller.toAddCustomThemePage()
        }
        Item { width: 1; height: ScreenUtil.w(16) }
        Row {
            visible: !view.controller.isCustomTheme
            width: parent.width
            spacing: (width - 5 * ScreenUtil.w(56)) / 4
            Repeater {
                model: 5
                delegate: Rectangle {
                    id: swatch
                    required property int index
                    // Read again whenever the palette changes (the stored type decides the variant).
                    readonly property var colours: ThemManger.theme && view.controller.swatch(index)
                    readonly property bool selected: view.controller.themeList[index].name === view.controller.selectedThemeName
                    objectName: "swatch_" + index
                    width: ScreenUtil.w(56)
                    height: width
                    radius: ScreenUtil.w(10)
                    border.width: selected ? ScreenUtil.w(3) : 0
                    border.color: view.theme.titleTextColor
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: swatch.colours[0] }
                        GradientStop { position: 1; color: swatch.colours[1] }
                    }
                    MouseArea { anchors.fill: parent; onClicked: view.controller.changeThemModel(swatch.index) }
                }
            }
        }
        Item { width: 1; height: ScreenUtil.w(10) }
        GradientText {
            objectName: "schemeLabel"
            visible: !view.controller.isCustomTheme
            anchors.horizontalCenter: parent.horizontalCenter
            text: {
                for (const entry of view.controller.themeList)
                    if (entry.name === view.controller.selectedThemeName)
                        return Lang.t(entry.showname)
                return ""
            }
            font.pixelSize: ScreenUtil.sp(16)
            font.weight: Font.Bold
        }
    }
}
