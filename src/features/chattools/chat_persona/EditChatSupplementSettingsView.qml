pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The user's persona for one chat: name, gender tiles, description with its byte counter, the
// note, and the confirm button; "clear" empties the form (nothing is sent until confirmed).
TNBaseGetXView {
    id: root
    required property EditChatSupplementSettingsController controller
    readonly property var theme: ThemManger.theme
    // Esc leaves the page as the back button does (unsaved edits are dropped).
    Keys.onEscapePressed: (event) => { event.accepted = true; Navigator.back() }
    pageName: Lang.t("editPersonalSettings")
    barActions: [
        Text {
            objectName: "personaClear"
            text: Lang.t("clear")
            color: root.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            TNTap { onTapped: root.controller.editClear() }
        }
    ]

    // The controller replaced the texts (a load, "clear"): the fields follow.
    Connections {
        target: root.controller
        function onNameChanged() {
            if (nameField.text !== root.controller.name) {
                nameField.acceptedText = root.controller.name
                nameField.text = root.controller.name
            }
        }
        function onIntroChanged() {
            if (introField.text !== root.controller.intro) {
                introField.acceptedText = root.controller.intro
                introField.text = root.controller.intro
            }
        }
    }

    component Label: Text {
        color: root.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(15)
        font.weight: Font.Bold
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(20)
            y: ScreenUtil.w(10)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(10)

            Text {
                text: Lang.t("my_traveler_setting")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(20)
                font.weight: Font.Bold
            }
            Row {
                visible: root.controller.loadFailed
                spacing: ScreenUtil.w(10)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("persona_not_loaded")
                    color: root.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("reload")
                    color: root.theme.gradientTextEnd
                    font.pixelSize: ScreenUtil.sp(13)
                    font.weight: Font.Bold
                    TNTap { onTapped: root.controller.initModels() }
                }
            }
            Label { text: Lang.t("setting_name") }
            Rectangle {
                width: parent.width
                height: ScreenUtil.w(44)
                radius: ScreenUtil.w(8)
                color: root.theme.widgetColor
                LimitedTextField {
                    id: nameField
                    objectName: "personaName"
                    anchors.fill: parent
                    anchors.leftMargin: ScreenUtil.w(6)
                    anchors.rightMargin: ScreenUtil.w(6)
                    maxBytes: 300
                    Component.onCompleted: {
                        acceptedText = root.controller.name
                        text = root.controller.name
                    }
                    onAcceptedTextChanged: root.controller.setName(acceptedText)
                }
            }
            Label { text: Lang.t("sex") }
            Row {
                id: tiles
                width: parent.width
                readonly property real tileWidth: ScreenUtil.w(70)
                spacing: (width - 3 * tileWidth) / 2
                Repeater {
                    model: ["female", "male", "gender_other"]
                    delegate: Column {
                        id: tile
                        required property string modelData
                        required property int index
                        objectName: "personaGender" + index
                        spacing: ScreenUtil.w(6)
                        Item {
                            width: tiles.tileWidth
                            height: width
                            Rectangle {
                                anchors.fill: parent
                                radius: ScreenUtil.w(14)
                                color: root.theme.widgetColor
                            }
                            GradientBorder {
                                anchors.fill: parent
                                visible: root.controller.gender === tile.index
                                radius: ScreenUtil.w(14)
                                borderWidth: 1
                            }
                            GradientIcon {
                                anchors.centerIn: parent
                                width: ScreenUtil.w(34)
                                height: width
                                source: "qrc:/assets/images/" + tile.modelData + ".png"
                                gradient: root.controller.gender === tile.index
                                tint: root.theme.white
                            }
                            TNTap { onTapped: root.controller.gender = tile.index }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Lang.t(root.controller.genderList[tile.index])
                            color: root.theme.bodyColor
                            font.pixelSize: ScreenUtil.sp(13)
                        }
                    }
                }
            }
            Label { text: Lang.t("setting_description") }
            Rectangle {
                width: parent.width
                height: ScreenUtil.w(220)
                radius: ScreenUtil.w(8)
                color: root.theme.widgetColor
                Flickable {
                    id: introScroll
                    anchors.fill: parent
                    anchors.margins: ScreenUtil.w(6)
                    contentHeight: introField.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    LimitedTextArea {
                        id: introField
                        objectName: "personaIntro"
                        width: introScroll.width
                        // The whole box takes the focus, not only the written lines.
                        height: Math.max(implicitHeight, introScroll.height)
                        maxBytes: 4000
                        Component.onCompleted: {
                            acceptedText = root.controller.intro
                            text = root.controller.intro
                        }
                        onAcceptedTextChanged: root.controller.setIntro(acceptedText)
                    }
                }
                TNTap { onTapped: introField.forceActiveFocus() }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: root.controller.introByteLength + "/4000"
                color: root.controller.introByteLength === 4000 ? root.theme.accentTextColor : root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Lang.t("edit_chat_supplmentary_setting_bottom_tip")
                      + (root.controller.isOfficial ? Lang.t("edit_chat_supplmentary_setting_bottom_tip_more") : "")
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Item { width: 1; height: ScreenUtil.w(10) }
            TnGradientButton {
                objectName: "personaConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("confirm_setting")
                opacity: root.controller.loaded ? 1 : 0.5
                onTapped: root.controller.editCommit()
            }
        }
    }
}
