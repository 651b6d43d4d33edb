import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The role card: avatar and background, gender, name and race, body type, introduction, tags,
// then "confirm_setting". Outside edit mode the bar offers "SaveDraft".
TNBaseGetXView {
    id: root
    objectName: "creatRolesView"
    required property CreatRolesController controller
    pageName: Lang.t("create_character_card")
    focus: true
    Keys.onEscapePressed: Navigator.back()
    barActions: [
        BuilderTextAction {
            objectName: "saveDraftAction"
            visible: !root.controller.isEditMode
            text: Lang.t("SaveDraft")
            onTapped: root.controller.saveToDraftbox()
        }
    ]

    BuilderOptionPicker {
        id: picker
        property int kind: 0
        parent: Overlay.overlay
        onConfirmed: (position) => root.controller.pickerConfirmed(picker.kind, position)
    }
    function openPicker(kind) {
        picker.kind = kind
        picker.title = Lang.t(kind === 0 ? "role_card_classify" : "body_type")
        picker.items = root.controller.pickerItems(kind)
        picker.preselected = root.controller.pickerSelected(kind)
        picker.open()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: form.implicitHeight + ScreenUtil.h(60)
        clip: true
        enabled: root.controller.formReady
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
            Row {
                spacing: ScreenUtil.w(30)
                Column {
                    spacing: ScreenUtil.h(8)
                    BuilderLabel { text: Lang.t("character_card_avatar") }
                    Item {
                        objectName: "avatarPicker"
                        width: ScreenUtil.w(96); height: width
                        BuilderBox { anchors.fill: parent; radius: width / 2 }
                        // The avatar is shown round, as it appears in chats (cut on the C++ side,
                        // so under every renderer).
                        Image {
                            anchors.fill: parent
                            visible: root.controller.isPickedAvatar
                            source: root.controller.isPickedAvatar ? TNRoundPictures.round(root.controller.pickedAvatarShown) : ""
                            sourceSize.width: width
                            sourceSize.height: height
                            fillMode: Image.PreserveAspectCrop
                        }
                        TNImage {
                            anchors.fill: parent
                            visible: !root.controller.isPickedAvatar && root.controller.avatarUrl !== ""
                            link: root.controller.isPickedAvatar ? "" : root.controller.avatarUrl
                            round: true
                        }
                        Image {
                            width: ScreenUtil.w(24); height: width
                            anchors { right: parent.right; bottom: parent.bottom }
                            source: "qrc:/assets/images/imagePick.png"
                        }
                        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.selectAvata() }
                    }
                }
                Column {
                    spacing: ScreenUtil.h(8)
                    Text {
                        width: ScreenUtil.w(160)
                        text: Lang.t("character_card_background") + " (16:10)"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: ThemManger.theme.titleTextColor
                        font.pixelSize: ScreenUtil.sp(15); font.weight: Font.Bold
                    }
                    Item {
                        objectName: "backgroundPicker"
                        width: ScreenUtil.w(160); height: ScreenUtil.w(100)
                        BuilderBox { anchors.fill: parent }
                        Image {
                            anchors.fill: parent
                            visible: root.controller.isPickedBgImage
                            source: root.controller.pickedBgImageShown
                            fillMode: Image.PreserveAspectCrop
                        }
                        TNImage {
                            anchors.fill: parent
                            visible: !root.controller.isPickedBgImage && root.controller.bgImageUrl !== ""
                            link: root.controller.isPickedBgImage ? "" : root.controller.bgImageUrl
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !root.controller.isPickedBgImage && root.controller.bgImageUrl === ""
                            text: "+"
                            opacity: 0.5
                            color: ThemManger.theme.white
                            font.pixelSize: ScreenUtil.sp(36)
                        }
                        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.selectBgImage() }
                    }
                }
            }
            BuilderLabel { text: Lang.t("sex") }
            BuilderGenderChoices {
                selected: root.controller.gender
                onChosen: (code) => root.controller.gender = code
            }
            Row {
                width: parent.width
                spacing: ScreenUtil.w(12)
                readonly property real half: (width - spacing) / 2
                Column {
                    width: parent.half
                    spacing: ScreenUtil.h(8)
                    BuilderLabel { text: Lang.t("role_card_name") }
                    BuilderBox {
                        width: parent.width; height: ScreenUtil.h(44)
                        LimitedTextField {
                            id: nameField
                            objectName: "roleNameField"
                            anchors.fill: parent
                            leftPadding: ScreenUtil.w(12)
                            maxBytes: root.controller.nameLimit
                            placeholderText: Lang.t("fillContent")
                            text: root.controller.name
                            onAcceptedTextChanged: root.controller.name = acceptedText
                        }
                    }
                }
                Column {
                    width: parent.half
                    spacing: ScreenUtil.h(8)
                    BuilderLabel { text: Lang.t("role_card_classify") }
                    BuilderBox {
                        objectName: "classifySelector"
                        width: parent.width; height: ScreenUtil.h(44)
                        Text {
                            anchors { left: parent.left; leftMargin: ScreenUtil.w(12); right: arrow.left; verticalCenter: parent.verticalCenter }
                            text: root.controller.classifyName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: ThemManger.theme.bodyColor
                            font.pixelSize: ScreenUtil.sp(14)
                        }
                        Text { id: arrow; anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                               text: "\u25be"; color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(14) }
                        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.openPicker(0) }
                    }
                }
            }
            BuilderLabel { text: Lang.t("body_type") }
            BuilderBox {
                objectName: "bodyTypeSelector"
                width: (parent.width - ScreenUtil.w(12)) / 2; height: ScreenUtil.h(44)
                Text {
                    anchors { left: parent.left; leftMargin: ScreenUtil.w(12); right: arrow2.left; verticalCenter: parent.verticalCenter }
                    text: root.controller.bodyTypeName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemManger.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
                Text { id: arrow2; anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                       text: "\u25be"; color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(14) }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.openPicker(1) }
            }
            Text {
                width: parent.width
                text: Lang.t("create_role_open_tip")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            BuilderLabel { text: Lang.t("role_card_introduction") }
            BuilderBox {
                width: parent.width; height: ScreenUtil.h(150)
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: ScreenUtil.w(4)
                    LimitedTextArea {
                        objectName: "roleIntroField"
                        maxBytes: root.controller.introLimit
                        placeholderText: Lang.t("fillContent")
                        text: root.controller.intro
                        onAcceptedTextChanged: root.controller.intro = acceptedText
                    }
                }
            }
            BuilderLabel { text: Lang.t("tag") }
            BuilderBox {
                objectName: "tagRow"
                width: parent.width; height: ScreenUtil.h(44)
                Text {
                    anchors { left: parent.left; leftMargin: ScreenUtil.w(12); right: enter.left; rightMargin: ScreenUtil.w(8); verticalCenter: parent.verticalCenter }
                    text: root.controller.tagsText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemManger.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
                TintedIcon {
                    id: enter
                    anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                    width: ScreenUtil.w(14); height: width
                    source: "qrc:/assets/images/enterIcon.png"
                    color: ThemManger.theme.secondaryTextColor
                    fillMode: Image.PreserveAspectFit
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.toAddTags() }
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
                objectName: "confirmButton"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("confirm_setting")
                onTapped: root.controller.commit()
            }
        }
    }
}
