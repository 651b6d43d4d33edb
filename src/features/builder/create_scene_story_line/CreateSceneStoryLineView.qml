import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The first page of a scene storyline: name, background (9:16), order, introduction and
// partition, then "next_step". Outside edit mode the bar offers "SaveDraft".
TNBaseGetXView {
    id: root
    objectName: "createSceneStoryLineView"
    required property CreateSceneStoryLineController controller
    pageName: Lang.t(root.controller.isEditMode ? "editStoryline" : "create_storyline")
    focus: true
    barActions: [
        BuilderTextAction {
            objectName: "saveDraftAction"
            visible: !root.controller.isEditMode
            text: Lang.t("SaveDraft")
            onTapped: root.controller.saveToDraftbox()
        }
    ]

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

            BuilderLabel { text: Lang.t("storyLineTitle") }
            BuilderBox {
                width: parent.width; height: ScreenUtil.h(44)
                LimitedTextField {
                    objectName: "sceneStoryNameField"
                    anchors.fill: parent
                    leftPadding: ScreenUtil.w(12)
                    maxBytes: root.controller.nameLimit
                    placeholderText: Lang.t("fillContent")
                    text: root.controller.name
                    onAcceptedTextChanged: root.controller.name = acceptedText
                }
            }
            Row {
                width: parent.width
                spacing: ScreenUtil.w(16)
                Column {
                    spacing: ScreenUtil.h(8)
                    BuilderLabel { text: Lang.t("set_background_9_16") }
                    Item {
                        objectName: "sceneStoryBackgroundPicker"
                        width: ScreenUtil.w(140); height: ScreenUtil.w(200)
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
                }
                Column {
                    width: parent.width - ScreenUtil.w(156)
                    spacing: ScreenUtil.h(8)
                    BuilderLabel { text: Lang.t("storyLineSort") }
                    BuilderBox {
                        width: parent.width; height: ScreenUtil.h(44)
                        TextField {
                            objectName: "sceneStoryOrderField"
                            anchors.fill: parent
                            leftPadding: ScreenUtil.w(12)
                            background: null
                            selectByMouse: true
                            inputMethodHints: Qt.ImhDigitsOnly
                            color: ThemManger.theme.titleTextColor
                            font.pixelSize: ScreenUtil.sp(14)
                            text: root.controller.order
                            onTextEdited: {
                                root.controller.order = text
                                if (text !== root.controller.order)
                                    text = root.controller.order
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: Lang.t("fillInPositiveInteger")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 5
                        elide: Text.ElideRight
                        color: ThemManger.theme.secondaryTextColor
                        font.pixelSize: ScreenUtil.sp(11)
                    }
                }
            }
            BuilderLabel { text: Lang.t("storyLineIntroduction") }
            BuilderBox {
                width: parent.width; height: ScreenUtil.h(160)
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: ScreenUtil.w(4)
                    LimitedTextArea {
                        objectName: "sceneStoryIntroField"
                        maxBytes: root.controller.introLimit
                        placeholderText: Lang.t("fillContent")
                        text: root.controller.intro
                        onAcceptedTextChanged: root.controller.intro = acceptedText
                    }
                }
            }
            BuilderLabel { text: Lang.t("storyLinePartition") }
            BuilderBox {
                objectName: "scenePartitionRow"
                width: parent.width; height: ScreenUtil.h(44)
                Text {
                    anchors { left: parent.left; leftMargin: ScreenUtil.w(12); right: parent.right; rightMargin: ScreenUtil.w(34); verticalCenter: parent.verticalCenter }
                    text: root.controller.partition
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
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.toStoryLineSubregion() }
            }
            Text {
                width: parent.width
                text: Lang.t("storyLinePartitionExplanation")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            TnGradientButton {
                objectName: "nextStepButton"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("next_step")
                onTapped: root.controller.nextStepClicked()
            }
        }
    }
}
