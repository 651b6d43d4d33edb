pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Settings

// The replacement words: a row per pair (word, arrow, replacement), delete buttons in edit mode,
// an add button below, "save" at the bottom.
TNBaseGetXView {
    id: view
    required property CustomRelaceWordController controller
    pageName: Lang.t("custom_replace")
    readonly property var theme: ThemManger.theme
    barActions: [
        Text {
            objectName: "replaceEditAction"
            text: Lang.t(view.controller.isEditing ? "save" : "edit")
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(15)
            MouseArea {
                anchors.fill: parent
                anchors.margins: -ScreenUtil.w(8)
                onClicked: view.controller.isEditing = !view.controller.isEditing
            }
        }
    ]

    SettingsColumn {
        anchors.bottomMargin: ScreenUtil.w(80)
        Repeater {
            model: view.controller.replaceModels
            delegate: Row {
                id: row
                required property var modelData
                required property int index
                objectName: "replaceRow_" + index
                width: parent.width
                height: ScreenUtil.w(48)
                spacing: ScreenUtil.w(6)
                Rectangle {
                    objectName: "replaceDelete_" + row.index
                    visible: view.controller.isEditing
                    width: ScreenUtil.w(22)
                    height: width
                    radius: width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    color: view.theme.accentColor
                    Text { anchors.centerIn: parent; text: "\u2212"; color: view.theme.onAccentColor; font.pixelSize: ScreenUtil.sp(14) }
                    MouseArea { anchors.fill: parent; onClicked: view.controller.deletItem(row.index) }
                }
                ReplaceWordField {
                    width: (row.width - ScreenUtil.w(view.controller.isEditing ? 60 : 30)) / 2
                    anchors.verticalCenter: parent.verticalCenter
                    field.objectName: "replaceKey_" + row.index
                    field.text: row.modelData.key
                    field.placeholderText: row.modelData.key === "" ? Lang.t("replace_word") : ""
                    onEdited: (text) => view.controller.setKey(row.index, text)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u2192"
                    color: view.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
                ReplaceWordField {
                    width: (row.width - ScreenUtil.w(view.controller.isEditing ? 60 : 30)) / 2
                    anchors.verticalCenter: parent.verticalCenter
                    field.objectName: "replaceValue_" + row.index
                    field.text: row.modelData.value
                    field.placeholderText: row.modelData.value === "" ? Lang.t("replace_with") : ""
                    onEdited: (text) => view.controller.setValue(row.index, text)
                }
            }
        }
        Rectangle {
            objectName: "replaceAdd"
            visible: view.controller.loaded && view.controller.replaceModels.length < view.controller.maxCount
            width: parent.width
            height: ScreenUtil.w(40)
            radius: ScreenUtil.w(6)
            color: view.theme.widgetColor
            Text {
                anchors.centerIn: parent
                text: "+"
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(22)
            }
            MouseArea { anchors.fill: parent; onClicked: view.controller.addNewReplacemodel() }
        }
        SettingsHeader { text: Lang.t("textReplacementExplanation") }
    }
    TnGradientButton {
        objectName: "replaceSave"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(20)
        anchors.horizontalCenter: parent.horizontalCenter
        title: Lang.t("save")
        onTapped: view.controller.commit()
    }
}
