pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The scene card: background, name, introduction, background class and theme, tags, then
// "confirm_setting". Outside edit mode the bar offers "SaveDraft".
TNBaseGetXView {
    id: root
    objectName: "createSceneFullView"
    required property CreateSceneFullController controller
    pageName: Lang.t(root.controller.isEditMode ? "edit_data" : "create_scene")
    focus: true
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
        picker.title = Lang.t(kind === 0 ? "role_card_classify" : "Theme")
        picker.items = root.controller.pickerItems(kind)
        picker.preselected = root.controller.pickerSelected(kind)
        picker.open()
    }

    Flickable {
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
                text: Lang.t("set_scene_information_card_information")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(18); font.weight: Font.Bold
            }
            BuilderLabel { text: Lang.tf("profile_card_background", [""]) }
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
                    text: "+"; opacity: 0.5
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(36)
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.selectBgImage() }
            }
            BuilderLabel { text: Lang.t("scene_mode_name") }
            BuilderBox {
                width: parent.width; height: ScreenUtil.h(44)
                LimitedTextField {
                    objectName: "sceneNameField"
                    anchors.fill: parent
                    leftPadding: ScreenUtil.w(12)
                    maxBytes: root.controller.textLimit
                    placeholderText: Lang.t("fillContent")
                    text: root.controller.name
                    onAcceptedTextChanged: root.controller.name = acceptedText
                }
            }
            BuilderLabel { text: Lang.t("sceneModeIntroduction") }
            BuilderBox {
                width: parent.width; height: ScreenUtil.h(100)
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: ScreenUtil.w(4)
                    LimitedTextArea {
                        objectName: "sceneIntroField"
                        maxBytes: root.controller.textLimit
                        placeholderText: Lang.t("fillContent")
                        text: root.controller.intro
                        onAcceptedTextChanged: root.controller.intro = acceptedText
                    }
                }
            }
            Row {
                width: parent.width
                spacing: ScreenUtil.w(12)
                Repeater {
                    model: 2
                    delegate: Column {
                        id: selector
                        required property int index
                        width: (form.width - ScreenUtil.w(12)) / 2
                        spacing: ScreenUtil.h(8)
                        BuilderLabel { text: Lang.t(selector.index === 0 ? "BackGround" : "Theme") }
                        BuilderBox {
                            objectName: selector.index === 0 ? "backClassifySelector" : "themeSelector"
                            width: parent.width; height: ScreenUtil.h(44)
                            Text {
                                anchors { left: parent.left; leftMargin: ScreenUtil.w(12); right: parent.right; rightMargin: ScreenUtil.w(28); verticalCenter: parent.verticalCenter }
                                text: selector.index === 0 ? root.controller.backClassifyName : root.controller.themeClassifyName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: ThemManger.theme.bodyColor
                                font.pixelSize: ScreenUtil.sp(14)
                            }
                            Text { anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                                   text: "\u25be"; color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(14) }
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.openPicker(selector.index) }
                        }
                    }
                }
            }
            BuilderLabel { text: Lang.t("tag") }
            BuilderBox {
                objectName: "tagRow"
                width: parent.width; height: ScreenUtil.h(44)
                Text {
                    anchors { left: parent.left; leftMargin: ScreenUtil.w(12); right: parent.right; rightMargin: ScreenUtil.w(34); verticalCenter: parent.verticalCenter }
                    text: root.controller.tagsText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemManger.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
                TintedIcon {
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
                text: Lang.t("all_filled_content_is_used_for_role_display_information")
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
