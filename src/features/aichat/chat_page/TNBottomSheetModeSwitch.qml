pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.AiChat

// The mode and model sheet from the title bar's chip: model, reply style and length, novel mode,
// summary and temperature. Nothing is sent before "ack"; a failed load offers a reload instead.
Item {
    id: sheet
    required property TnChat2BotController controller
    property int sheetId: 0
    readonly property var theme: ThemManger.theme
    implicitHeight: Window.height * 0.7

    TNBottomSheetModeSwitchState {
        id: modeSheet
        controller: sheet.controller
        sheetId: sheet.sheetId
        Component.onCompleted: load()
    }

    component Heading: Text {
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(15)
        font.weight: Font.Bold
    }
    component OptionBox: Rectangle {
        id: box
        property string label
        // The label is HTML (a model's name): shown through the safe renderer's label form.
        property bool htmlLabel: false
        property alias labelItem: labelText
        property bool chosen: false
        signal picked()
        height: ScreenUtil.w(36)
        radius: ScreenUtil.w(6)
        // A tile of its own on the sheet's panel (an outline), the chosen one framed in the
        // palette's gradient in its readable form, which shows on the light palettes too.
        color: sheet.theme.widgetColor
        border.width: chosen ? 0 : 1
        border.color: Qt.rgba(sheet.theme.secondaryTextColor.r, sheet.theme.secondaryTextColor.g, sheet.theme.secondaryTextColor.b, 0.35)
        clip: htmlLabel
        GradientBorder {
            anchors.fill: parent
            visible: box.chosen
            radius: box.radius
            borderWidth: 1.5
            startColor: sheet.theme.gradientTextStart
            endColor: sheet.theme.gradientTextEnd
        }
        TNMarkdownDocument {
            id: labelDocument
            htmlLabel: true
            text: box.htmlLabel ? box.label : ""
        }
        // The rich label's width at the full size, to shrink it to its tile (the text item's own
        // fitting works on plain text only).
        Text {
            id: labelMeasure
            visible: false
            text: labelText.text
            textFormat: labelText.textFormat
            font.pixelSize: ScreenUtil.sp(13)
        }
        Text {
            id: labelText
            objectName: "optionLabel"
            anchors.centerIn: parent
            width: parent.width - ScreenUtil.w(8)
            horizontalAlignment: Text.AlignHCenter
            text: box.htmlLabel ? labelDocument.html : box.label
            textFormat: box.htmlLabel ? Text.RichText : Text.PlainText
            // Long model names shrink to fit their tile before they are cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: ScreenUtil.sp(9)
            elide: Text.ElideRight
            color: sheet.theme.titleTextColor
            font.pixelSize: box.htmlLabel && labelMeasure.implicitWidth > width
                            ? Math.max(ScreenUtil.sp(9), ScreenUtil.sp(13) * width / labelMeasure.implicitWidth)
                            : ScreenUtil.sp(13)
        }
        MouseArea { anchors.fill: parent; onClicked: box.picked() }
    }

    Flickable {
        id: body
        anchors.top: parent.top
        anchors.bottom: ack.top
        width: parent.width
        contentHeight: content.implicitHeight + ScreenUtil.w(20)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: ScreenUtil.w(18)
            y: ScreenUtil.w(18)
            width: body.width - ScreenUtil.w(36)
            spacing: ScreenUtil.w(12)

            // A failed load: nothing can be saved until the settings are read again.
            Column {
                visible: modeSheet.loadFailed
                width: parent.width
                spacing: ScreenUtil.w(8)
                Text {
                    width: parent.width
                    text: Lang.t("loadFailedReload")
                    color: sheet.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(13)
                    wrapMode: Text.Wrap
                }
                OptionBox {
                    objectName: "reload"
                    width: ScreenUtil.w(120)
                    label: Lang.t("reload")
                    onPicked: modeSheet.load()
                }
            }

            Heading { text: Lang.t("model_selection") }
            Grid {
                id: grid
                width: parent.width
                columns: Window.width > 1200 ? Math.floor(Window.width / 120) : 3
                columnSpacing: ScreenUtil.w(10)
                rowSpacing: ScreenUtil.w(12)
                Repeater {
                    model: modeSheet.models
                    delegate: OptionBox {
                        required property var modelData
                        required property int index
                        objectName: "modelTile_" + index
                        width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                        height: width * 3 / 11
                        label: modelData.Info ? modelData.Info.name : ""
                        htmlLabel: true
                        chosen: String(modelData.ID) === String(modeSheet.model)
                        onPicked: modeSheet.selectModel(index)
                    }
                }
            }
            Heading { text: Lang.t("model_introduction") }
            MarkDownText {
                width: parent.width
                visible: modeSheet.modelIntro !== ""
                intro: modeSheet.modelIntro
                fontSize: ScreenUtil.sp(12)
            }
            Row {
                spacing: ScreenUtil.w(12)
                Text { text: Lang.t("pay_points") + " " + modeSheet.paidPoints; color: sheet.theme.gradientTextStart; font.pixelSize: ScreenUtil.sp(12); font.weight: Font.Bold }
                Text { text: Lang.tf("free_points", [" " + modeSheet.freePoints]); color: sheet.theme.bodyColor; font.pixelSize: ScreenUtil.sp(12) }
            }
            Repeater {
                model: [
                    { id: "style", title: "reply_settings" },
                    { id: "length", title: "replyLength" }
                ]
                delegate: Column {
                    id: group
                    required property var modelData
                    readonly property bool isStyle: modelData.id === "style"
                    width: content.width
                    spacing: ScreenUtil.w(8)
                    Heading { text: Lang.t(group.modelData.title) }
                    Row {
                        id: boxes
                        width: parent.width
                        spacing: ScreenUtil.w(10)
                        Repeater {
                            model: group.isStyle ? modeSheet.replyStyles : modeSheet.replyLengths
                            delegate: OptionBox {
                                required property var modelData
                                objectName: (group.isStyle ? "style_" : "length_") + modelData.replyIndex
                                width: (boxes.width - 2 * boxes.spacing) / 3
                                label: modelData.replyName
                                chosen: modelData.replyIndex === (group.isStyle ? modeSheet.mode : modeSheet.length)
                                onPicked: group.isStyle ? modeSheet.setMode(modelData.replyIndex) : modeSheet.setLength(modelData.replyIndex)
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: group.isStyle ? modeSheet.replyStyleDesc : modeSheet.replyLengthDesc
                        color: sheet.theme.bodyColor
                        font.pixelSize: ScreenUtil.sp(12)
                        wrapMode: Text.Wrap
                    }
                }
            }
            AiChatSheetRow {
                objectName: "row_novel"
                width: parent.width
                title: "novel_mode"
                desc: "the_length_of_the_characters_reply_message_is_relatively_long_generating_text_similar_to_a_novel_style_which_has_a_probability_of_controlling_the_players_speech_and_interaction"
                isSwitch: true; value: modeSheet.novel
                onSwitched: showed => modeSheet.setNovelFrom(showed)
            }
            AiChatSheetRow {
                objectName: "row_summary"
                width: parent.width
                title: "summaryFunction"; desc: "summaryFunctionWarning"
                isSwitch: true; value: modeSheet.summary
                onSwitched: showed => modeSheet.setSummaryFrom(showed)
            }
            Heading { text: Lang.t("temperature_value") }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: tempText.implicitWidth + ScreenUtil.w(14); height: ScreenUtil.w(22)
                radius: ScreenUtil.w(4)
                color: Qt.rgba(0, 0, 0, 0.5)
                Text {
                    id: tempText
                    objectName: "temperatureText"
                    anchors.centerIn: parent
                    text: modeSheet.temperatureText
                    // Light text on the dark value box in every palette.
                    color: "white"
                    font.pixelSize: ScreenUtil.sp(12)
                }
            }
            Row {
                width: parent.width
                spacing: ScreenUtil.w(6)
                Text { id: t0; text: "0"; color: sheet.theme.bodyColor; anchors.verticalCenter: parent.verticalCenter }
                Slider {
                    id: temperature
                    objectName: "temperatureSlider"
                    width: parent.width - t0.width - t1.width - 2 * parent.spacing
                    from: 0; to: 1
                    value: modeSheet.temperature
                    onMoved: modeSheet.setTemperature(value)
                    // The visible track is the gradient line under the transparent parts.
                    background: WDCustomTrackShape {
                        slider: temperature
                        trackHeight: ScreenUtil.w(1)
                        gradientLine: true
                    }
                    handle: WDSliderThumb { slider: temperature }
                }
                Text { id: t1; text: "1"; color: sheet.theme.bodyColor; anchors.verticalCenter: parent.verticalCenter }
            }
            Text {
                width: parent.width
                text: Lang.t("temperatureExplanation")
                color: sheet.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(12)
                wrapMode: Text.Wrap
            }
        }
    }
    Rectangle {
        id: ack
        objectName: "modeAck"
        anchors.bottom: parent.bottom
        width: parent.width
        height: ScreenUtil.w(55)
        color: "transparent"
        opacity: modeSheet.loaded ? 1 : 0.4
        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.2) }
        Text {
            anchors.centerIn: parent
            text: Lang.t("ack")
            color: sheet.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
        }
        MouseArea { anchors.fill: parent; onClicked: modeSheet.commit() }
    }
}
