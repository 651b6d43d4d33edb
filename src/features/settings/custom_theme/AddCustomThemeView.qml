pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Talvenor
import Talvenor.Settings

// The custom palette: twelve colours, each set in a picker (hue, saturation, value, alpha, or a
// typed AARRGGBB text); "save" stores them.
TNBaseGetXView {
    id: view
    required property AddCustomThemeController controller
    pageName: Lang.t("customThemeColor")
    readonly property var theme: ThemManger.theme
    barActions: [
        Text {
            objectName: "paletteSave"
            text: Lang.t("save")
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(15)
            MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(8); onClicked: view.controller.saveCustomTheme() }
        }
    ]

    SettingsColumn {
        objectName: "paletteColumn"
        Repeater {
            model: view.controller.colorNames
            delegate: Column {
                id: entry
                required property string modelData
                required property int index
                width: parent.width
                spacing: ScreenUtil.w(4)
                topPadding: ScreenUtil.w(6)
                Text {
                    width: parent.width
                    text: entry.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: view.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
                Rectangle {
                    objectName: "sample_" + entry.index
                    width: parent.width
                    height: ScreenUtil.w(36)
                    radius: ScreenUtil.w(8)
                    border.width: 1
                    border.color: view.theme.secondaryTextColor
                    color: view.controller.themeColors[entry.index] ?? "transparent"
                    MouseArea { anchors.fill: parent; onClicked: picker.openFor(entry.index) }
                }
            }
        }
        Rectangle {
            objectName: "paletteReset"
            visible: view.controller.isChanged
            width: parent.width
            height: ScreenUtil.w(44)
            radius: ScreenUtil.w(6)
            color: view.theme.widgetColor
            Text {
                anchors.centerIn: parent
                text: Lang.t("reset")
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
            }
            MouseArea { anchors.fill: parent; onClicked: view.controller.reset() }
        }
    }

    Popup {
        id: picker
        objectName: "colourPicker"
        property int row: -1
        property real hue: 0
        property real sat: 0
        property real val: 1
        property real alpha: 1
        readonly property color pending: Qt.hsva(hue, sat, val, alpha)
        visible: view.controller.pickerRow >= 0
        onClosed: view.controller.pickerRow = -1
        function openFor(index) {
            const c = view.controller.themeColors[index]
            row = index
            hue = Math.max(0, c.hsvHue)
            sat = c.hsvSaturation
            val = c.hsvValue
            alpha = c.a
            hexField.text = view.controller.colourText(index)
            view.controller.pickerRow = index
        }
        x: (view.width - width) / 2
        y: (view.height - height) / 2
        width: ScreenUtil.w(320)
        modal: true
        dim: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        background: Rectangle { color: view.theme.backgroundColor; radius: ScreenUtil.w(10) }
        ColumnLayout {
            width: picker.availableWidth
            spacing: ScreenUtil.w(8)
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: ScreenUtil.w(40)
                radius: ScreenUtil.w(6)
                color: picker.pending
                border.width: 1
                border.color: view.theme.secondaryTextColor
            }
            component Channel: RowLayout {
                id: channel
                property string label
                property alias value: slider.value
                Layout.fillWidth: true
                Text { text: channel.label; color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(13); Layout.preferredWidth: ScreenUtil.w(20) }
                Slider { id: slider; from: 0; to: 1; Layout.fillWidth: true }
            }
            Channel { label: "H"; value: picker.hue; onValueChanged: picker.hue = value }
            Channel { label: "S"; value: picker.sat; onValueChanged: picker.sat = value }
            Channel { label: "V"; value: picker.val; onValueChanged: picker.val = value }
            Channel { label: "A"; value: picker.alpha; onValueChanged: picker.alpha = value }
            TextField {
                id: hexField
                objectName: "colourHex"
                Layout.fillWidth: true
                color: view.theme.titleTextColor
                placeholderText: "AARRGGBB"
                placeholderTextColor: view.theme.secondaryTextColor
                background: Rectangle { color: view.theme.widgetColor; radius: ScreenUtil.w(4) }
            }
            Text {
                objectName: "colourAck"
                Layout.alignment: Qt.AlignRight
                text: Lang.t("ack")
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Bold
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -ScreenUtil.w(8)
                    onClicked: {
                        // A typed text wins when it was changed; otherwise the sliders' colour.
                        if (hexField.text !== view.controller.colourText(picker.row)
                                && view.controller.setColourText(picker.row, hexField.text)) {
                            view.controller.pickerRow = -1
                            return
                        }
                        view.controller.setColour(picker.row, picker.pending)
                        view.controller.pickerRow = -1
                    }
                }
            }
        }
    }
}
