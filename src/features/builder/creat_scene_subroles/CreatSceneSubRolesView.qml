import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// A role of a scene storyline, first page: avatar, gender, name and introduction, then
// "confirm_setting" leads on to the detail rows.
TNBaseGetXView {
    id: root
    objectName: "creatSceneSubRolesView"
    required property CreatSceneSubRolesController controller
    pageName: Lang.t(root.controller.isEditMode ? "edit_data" : "create_character_card")
    focus: true

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 104
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: form
            x: ScreenUtil.w(20)
            y: ScreenUtil.h(10)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(14)

            Text {
                text: Lang.t("set_character_card_information")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(18); font.weight: Font.Bold
            }
            BuilderLabel { text: Lang.t("character_card_avatar") }
            Item {
                objectName: "sceneRoleAvatarPicker"
                width: 100; height: 100
                Rectangle { anchors.fill: parent; radius: 50; color: ThemManger.theme.widgetColor }
                // Cut round on the C++ side, so it is round under every renderer.
                TNImage {
                    anchors.fill: parent
                    visible: !root.controller.hasPickedAvatar && root.controller.avatarUrl !== ""
                    link: root.controller.hasPickedAvatar ? "" : root.controller.avatarUrl
                    round: true
                }
                Image {
                    anchors.fill: parent
                    visible: root.controller.hasPickedAvatar
                    source: root.controller.hasPickedAvatar ? TNRoundPictures.round(root.controller.pickedAvatarShown) : ""
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectCrop
                }
                Rectangle {
                    anchors { right: parent.right; bottom: parent.bottom }
                    width: 32; height: 32; radius: 16
                    color: ThemManger.theme.backgroundColor
                    Image { anchors.centerIn: parent; width: 26; height: 26; source: "qrc:/assets/images/imagePick.png" }
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.selectAvata() }
            }
            BuilderLabel { text: Lang.t("sex") }
            BuilderGenderChoices {
                selected: root.controller.gender
                onChosen: (code) => root.controller.gender = code
            }
            BuilderLabel { text: Lang.t("role_card_name") }
            BuilderBox {
                width: Math.min(parent.width, ScreenUtil.w(150)); height: 40
                LimitedTextField {
                    objectName: "sceneRoleNameField"
                    anchors.fill: parent
                    leftPadding: ScreenUtil.w(12)
                    maxBytes: root.controller.nameLimit
                    placeholderText: Lang.t("fillContent")
                    text: root.controller.name
                    onAcceptedTextChanged: root.controller.name = acceptedText
                }
            }
            BuilderLabel { text: Lang.t("role_card_introduction") }
            BuilderBox {
                width: parent.width; height: 150
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: ScreenUtil.w(4)
                    LimitedTextArea {
                        objectName: "sceneRoleIntroField"
                        maxBytes: root.controller.introLimit
                        placeholderText: Lang.t("fillContent")
                        text: root.controller.intro
                        onAcceptedTextChanged: root.controller.intro = acceptedText
                    }
                }
            }
            Text {
                width: parent.width
                text: Lang.t("all_filled_content_is_used_for_role_display_information") + "\n"
                      + Lang.t("role_card_at_least_one_storyline_to_get_role_id")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            TnGradientButton {
                objectName: "sceneRoleConfirmButton"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("confirm_setting")
                onTapped: root.controller.commit()
            }
        }
    }
}
