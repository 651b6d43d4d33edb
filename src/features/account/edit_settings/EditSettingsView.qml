import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Account

// The persona that the AI sees: name, gender, introduction with its byte counter.
TNBaseGetXView {
    id: root
    required property EditSettingsController controller
    pageName: Lang.t("edit_setting")
    barActions: [
        Text {
            text: Lang.t("clear")
            color: ThemManger.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(14)
            TNTap { onTapped: root.controller.editClear() }
        }
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + ScreenUtil.h(40)
        clip: true
        Column {
            id: form
            x: ScreenUtil.w(12)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(10)
            Text {
                text: Lang.t("my_traveler_setting")
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(20); font.weight: Font.Bold
            }
            Row {
                visible: root.controller.loadFailed
                spacing: ScreenUtil.w(10)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("persona_not_loaded")
                    color: ThemManger.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("reload")
                    color: ThemManger.theme.gradientTextEnd
                    font.pixelSize: ScreenUtil.sp(13); font.weight: Font.Bold
                    TNTap { onTapped: root.controller.load() }
                }
            }
            AccountFieldLabel { text: Lang.t("setting_name") }
            AccountTextField {
                id: nameField
                objectName: "personaName"
                width: parent.width
                text: root.controller.name
                // A refused edit puts the kept text back by assignment, which ends the binding
                // above: the controller's changes (a load, "clear") reach the field from here.
                Connections {
                    target: root.controller
                    function onNameChanged() {
                        if (nameField.text !== root.controller.name)
                            nameField.text = root.controller.name
                    }
                }
                onTextEdited: {
                    if (!root.controller.setName(text)) {
                        const pos = cursorPosition
                        text = root.controller.name
                        cursorPosition = Math.min(pos, text.length)
                    }
                }
            }
            AccountFieldLabel { text: Lang.t("sex") }
            AccountGenderTiles {
                selected: root.controller.gender
                names: root.controller.genderNames
                onChosen: (code) => root.controller.gender = code
            }
            AccountFieldLabel { text: Lang.t("setting_description") }
            Rectangle {
                width: Math.min(parent.width, ScreenUtil.w(350))
                height: ScreenUtil.h(270)
                radius: ScreenUtil.w(12)
                color: ThemManger.theme.widgetColor
                Flickable {
                    id: introFlick
                    anchors { fill: parent; margins: ScreenUtil.w(10) }
                    contentHeight: intro.implicitHeight
                    clip: true
                    TextEdit {
                        id: intro
                        objectName: "personaIntro"
                        width: introFlick.width
                        wrapMode: TextEdit.Wrap
                        color: ThemManger.theme.titleTextColor
                        selectionColor: ThemManger.theme.accentColor
                        font.pixelSize: ScreenUtil.sp(14)
                        textFormat: TextEdit.PlainText
                        text: root.controller.intro
                        Connections {
                            target: root.controller
                            function onIntroChanged() {
                                if (intro.text !== root.controller.intro)
                                    intro.text = root.controller.intro
                            }
                        }
                        onTextChanged: {
                            if (text === root.controller.intro) return
                            if (!root.controller.setIntro(text)) {
                                const pos = cursorPosition
                                text = root.controller.intro
                                cursorPosition = Math.min(pos, text.length)
                            }
                        }
                    }
                }
                TNTap { onTapped: intro.forceActiveFocus() }
            }
            Text {
                width: Math.min(parent.width, ScreenUtil.w(350))
                horizontalAlignment: Text.AlignRight
                text: root.controller.introBytes + "/4000"
                color: root.controller.introBytes === 4000 ? ThemManger.theme.accentTextColor : ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Lang.t("this_setting_will_become_the_default_setting_used_by_ai_to_impress_users")
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            AccountGradientButton {
                width: parent.width
                title: Lang.t("confirm_setting")
                enabled: root.controller.loaded
                onClicked: root.controller.editCommit()
            }
        }
    }
}
