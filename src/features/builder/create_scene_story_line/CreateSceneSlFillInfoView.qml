pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The details of a scene storyline: the five detail texts (three at first, all on
// "expandAdvancedOptions"), then "confirm_setting". Outside edit mode the bar offers "SaveDraft".
TNBaseGetXView {
    id: root
    objectName: "createSceneSlFillInfoView"
    required property CreateSceneStoryLineController controller
    pageName: Lang.t("improve_storyline")
    focus: true
    barActions: [
        BuilderTextAction {
            visible: !root.controller.isEditMode
            text: Lang.t("SaveDraft")
            onTapped: root.controller.saveToDraftbox()
        }
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + ScreenUtil.h(120)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: content
            x: ScreenUtil.w(20)
            y: ScreenUtil.h(10)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(14)
            Repeater {
                model: root.controller.detailRows
                delegate: BuilderDetailRowView {
                    required property var modelData
                    objectName: "sceneDetail_" + modelData.key
                    width: content.width
                    title: modelData.title
                    required: modelData.required
                    value: modelData.value
                    example: modelData.expamle
                    onTapped: root.controller.toEditContent(modelData.key)
                }
            }
            Text {
                objectName: "sceneAdvancedToggle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Lang.t(root.controller.showInfoCount < root.controller.rowCount ? "expandAdvancedOptions" : "closeAdvancedOptions")
                textFormat: Text.PlainText
                color: ThemManger.theme.accentTextColor
                font.pixelSize: ScreenUtil.sp(14)
                MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(8); cursorShape: Qt.PointingHandCursor; onClicked: root.controller.openOrClose() }
            }
        }
    }
    TnGradientButton {
        objectName: "sceneStoryCommitButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: ScreenUtil.h(30) }
        title: Lang.t("confirm_setting")
        onTapped: root.controller.commit()
    }
}
