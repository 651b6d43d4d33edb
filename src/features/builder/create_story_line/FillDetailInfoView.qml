pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The character's profile: the detail fields (8 at first, all 25 on "expandAdvancedOptions") or
// one free text beside the role name, the prologue and the reply format. The byte total and the
// two buttons stay at the bottom.
TNBaseGetXView {
    id: root
    objectName: "fillDetailInfoView"
    required property CreateStoryLineController controller
    pageName: Lang.t("improve_storyline")
    focus: true
    Keys.onEscapePressed: Navigator.back()
    barActions: [
        BuilderTextAction {
            visible: !root.controller.isEditMode
            text: Lang.t("SaveDraft")
            onTapped: root.controller.saveToDraftbox()
        }
    ]

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.implicitHeight + bottomBar.height + ScreenUtil.h(30)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: content
            x: ScreenUtil.w(20)
            y: ScreenUtil.h(10)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(14)

            // Table mode.
            Repeater {
                model: root.controller.isHighModel ? [] : root.controller.detailRows
                delegate: BuilderDetailRowView {
                    required property var modelData
                    objectName: "detail_" + modelData.key
                    width: content.width
                    title: modelData.title
                    required: modelData.required
                    value: modelData.value
                    example: modelData.expamle
                    onTapped: root.controller.toEditContent(modelData.key)
                }
            }
            Text {
                objectName: "advancedToggle"
                visible: !root.controller.isHighModel
                anchors.horizontalCenter: parent.horizontalCenter
                text: Lang.t(root.controller.showInfoCount < 25 ? "expandAdvancedOptions" : "closeAdvancedOptions")
                textFormat: Text.PlainText
                color: ThemManger.theme.accentTextColor
                font.pixelSize: ScreenUtil.sp(14)
                MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(8); cursorShape: Qt.PointingHandCursor; onClicked: root.controller.openOrClose() }
            }

            // Free-text mode: the role name, the free text, the prologue and the reply format.
            BuilderDetailRowView {
                visible: root.controller.isHighModel
                width: content.width
                readonly property var row: root.controller.freeRows[0]
                title: row.title; required: row.required; value: row.value; example: row.expamle
                onTapped: root.controller.toEditContent(row.key)
            }
            BuilderDetailRowView {
                objectName: "freeTextRow"
                visible: root.controller.isHighModel
                width: content.width
                title: Lang.t("sl_free_mode")
                required: true
                value: root.controller.highModelText
                showExample: false
                onTapped: root.controller.toEditHighModelContent()
            }
            Repeater {
                model: root.controller.isHighModel ? root.controller.freeTailRows : []
                delegate: BuilderDetailRowView {
                    required property var modelData
                    width: content.width
                    title: modelData.title
                    required: modelData.required
                    value: modelData.value
                    example: modelData.expamle
                    onTapped: root.controller.toEditContent(modelData.key)
                }
            }
            Text {
                visible: root.controller.isHighModel
                width: content.width
                text: Lang.t("high_model_description")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                visible: root.controller.isHighModel
                width: content.width
                text: Lang.t("high_model_description_point")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.accentTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: ScreenUtil.h(110)
        color: ThemManger.theme.backgroundColor
        Rectangle {
            width: parent.width; height: 1
            color: Qt.rgba(ThemManger.theme.white.r, ThemManger.theme.white.g, ThemManger.theme.white.b, 0.08)
        }
        BuilderByteTotal {
            objectName: "byteTotal"
            anchors { right: parent.right; rightMargin: ScreenUtil.w(20); top: parent.top; topMargin: ScreenUtil.h(8) }
            total: root.controller.totalBytes
            limit: root.controller.byteLimit
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: ScreenUtil.h(24) }
            spacing: ScreenUtil.w(12)
            TnGradientButton {
                objectName: "modeSwitch"
                buttonWidth: (root.width - ScreenUtil.w(52)) / 2
                title: Lang.t(root.controller.isHighModel ? "sl_default_mode" : "sl_free_mode")
                onTapped: root.controller.switchMode()
            }
            TnGradientButton {
                objectName: "detailNext"
                buttonWidth: (root.width - ScreenUtil.w(52)) / 2
                title: Lang.t("next_step")
                onTapped: root.controller.stepTwocommit()
            }
        }
    }
}
