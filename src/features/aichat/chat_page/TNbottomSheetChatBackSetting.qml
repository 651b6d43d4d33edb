pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.AiChat

// The chat's display settings: history, Enter key, continue button, hidden background, time
// lines, the placement editor, a scene's reply order and, for an official character, the tilt
// parallax with its two coefficients. Every change is applied and stored at once.
Column {
    id: sheet
    required property TnChat2BotController controller
    property int sheetId: 0
    readonly property TnChat2BotViewModel vm: controller.viewModel
    readonly property var theme: ThemManger.theme
    padding: ScreenUtil.w(18)
    spacing: ScreenUtil.w(17)
    readonly property real rowWidth: width - 2 * padding

    // The stored coefficients reach the stage when this sheet opens.
    Component.onCompleted: TNTODO.loadEffectSettings()

    Text {
        text: Lang.t("chat_settings")
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
    }
    AiChatSheetRow {
        objectName: "row_chatHistoryDisplay"
        width: sheet.rowWidth
        title: "chatHistoryDisplay"; desc: "changeChatHistoryDisplayStatus"
        isSwitch: true; value: sheet.controller.showChatHistory
        onSwitched: showed => sheet.controller.showChatHistory = !showed
    }
    AiChatSheetRow {
        objectName: "row_sendWithEnterKey"
        width: sheet.rowWidth
        title: "sendWithEnterKey"; desc: "toggleEnterKeySendOrNewline"
        isSwitch: true; value: sheet.vm.enterToSend
        onSwitched: sheet.vm.toggleEnterToSendSetting()
    }
    AiChatSheetRow {
        objectName: "row_continueSendButton"
        width: sheet.rowWidth
        title: "continueSendButton"; desc: "continueSendButtonTip"
        isSwitch: true; value: sheet.vm.continueBtnOpen
        onSwitched: sheet.vm.continueBtnOpenSetting()
    }
    AiChatSheetRow {
        objectName: "row_hideBackground"
        width: sheet.rowWidth
        title: "hideBackground"
        isSwitch: true; value: sheet.vm.hideBackground
        onSwitched: sheet.vm.toggleHideBackground()
    }
    AiChatSheetRow {
        objectName: "row_showTimestamp"
        width: sheet.rowWidth
        title: "showTimestamp"
        isSwitch: true; value: sheet.vm.timeShow
        onSwitched: sheet.controller.toggleTimeShow()
    }
    AiChatSheetRow {
        objectName: "row_background_adjustment"
        width: sheet.rowWidth
        title: "background_adjustment"
        onTapped: if (sheet.controller.openBgEditor(false)) TNbottomsheet.dismiss(sheet.sheetId)
    }
    AiChatSheetRow {
        objectName: "row_adjustCustomBackground"
        width: sheet.rowWidth
        title: "adjustCustomBackground"
        onTapped: if (sheet.controller.openBgEditor(true)) TNbottomsheet.dismiss(sheet.sheetId)
    }
    AiChatSheetRow {
        objectName: "row_responseSequence"
        visible: sheet.vm.type === "scene"
        width: sheet.rowWidth
        title: "response sequence"
        onTapped: {
            TNbottomsheet.dismiss(sheet.sheetId)
            sheet.controller.openReplyOrder()
        }
    }
    // The stage's parallax (official characters only): the motion switch and the two
    // coefficients the stage reads.
    Column {
        visible: sheet.vm.isOfficial
        width: sheet.rowWidth
        spacing: ScreenUtil.w(12)
        AiChatSheetRow {
            objectName: "row_physicsEffectSwitch"
            width: parent.width
            title: "physicsEffectSwitch"; desc: "physicsEffectDescription"
            isSwitch: true; value: GyroscopeService.gyroscopeEnabled
            onSwitched: showed => GyroscopeService.toggleGyroscope(!showed)
        }
        Repeater {
            model: [
                { id: "scaleFactor", title: "physicsEffectCoefficientTitle", desc: "physicsEffectCoefficient", to: 250 },
                { id: "maxEffect", title: "physicsEffectMaxValue", desc: "physicsEffectMaxValueDesc", to: 50 }
            ]
            delegate: Column {
                id: block
                required property var modelData
                readonly property real current: modelData.id === "scaleFactor" ? TNTODO.scaleFactor : TNTODO.maxEffect
                width: parent.width
                spacing: ScreenUtil.w(4)
                Row {
                    spacing: ScreenUtil.w(8)
                    Text {
                        text: Lang.t(block.modelData.title)
                        color: sheet.theme.titleTextColor
                        font.pixelSize: ScreenUtil.sp(15); font.weight: Font.Bold
                    }
                    Rectangle {
                        width: valueText.implicitWidth + ScreenUtil.w(12); height: ScreenUtil.w(20)
                        radius: ScreenUtil.w(4)
                        color: Qt.rgba(0, 0, 0, 0.5)
                        Text {
                            id: valueText
                            objectName: "value_" + block.modelData.id
                            anchors.centerIn: parent
                            text: block.current.toFixed(1)
                            color: "white"
                            font.pixelSize: ScreenUtil.sp(12); font.weight: Font.Medium
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: ScreenUtil.w(6)
                    Text { id: low; text: "0"; color: sheet.theme.bodyColor; font.pixelSize: ScreenUtil.sp(12); anchors.verticalCenter: parent.verticalCenter }
                    Slider {
                        id: coefficient
                        objectName: "slider_" + block.modelData.id
                        width: parent.width - low.width - high.width - 2 * parent.spacing
                        from: 0; to: block.modelData.to
                        value: block.current
                        onMoved: block.modelData.id === "scaleFactor" ? sheet.controller.setScaleFactor(value)
                                                                      : sheet.controller.setMaxEffect(value)
                        // The visible track is the gradient line under the transparent parts.
                        background: WDCustomTrackShape {
                            slider: coefficient
                            trackHeight: ScreenUtil.h(1)
                            gradientLine: true
                        }
                        handle: WDSliderThumb { slider: coefficient }
                    }
                    Text { id: high; text: String(block.modelData.to); color: sheet.theme.bodyColor; font.pixelSize: ScreenUtil.sp(12); anchors.verticalCenter: parent.verticalCenter }
                }
                Text {
                    width: parent.width
                    text: Lang.t(block.modelData.desc)
                    color: sheet.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(12)
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    Item { width: 1; height: ScreenUtil.w(10) }
}
