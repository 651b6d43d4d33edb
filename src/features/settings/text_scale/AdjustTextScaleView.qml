pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Settings

// Text size: three steps and a sample conversation that follows at once.
TNBaseGetXView {
    id: view
    required property AdjustTextScaleController controller
    pageName: Lang.t("fontSize")
    readonly property var theme: ThemManger.theme

    SettingsColumn {
        SettingsHeader { text: Lang.t("fontSizeAdjustment") }
        Repeater {
            model: ["smaller", "normalState", "largerSize"]
            delegate: SettingsCell {
                required property string modelData
                required property int index
                objectName: "textSize_" + index
                title: Lang.t(modelData)
                checkable: true
                checked: view.controller.selectedSize === index
                onTapped: view.controller.setTextSize(index)
            }
        }
        SettingsHeader { text: Lang.t("fontSizeGlobalSetting") }
        SettingsHeader { text: Lang.t("fontSizePreview") }
        Rectangle {
            width: parent.width
            height: ScreenUtil.w(320)
            radius: ScreenUtil.w(10)
            color: view.theme.widgetColor
            ListView {
                objectName: "textPreview"
                anchors.fill: parent
                anchors.margins: ScreenUtil.w(10)
                clip: true
                spacing: ScreenUtil.w(10)
                model: view.controller.previewLines
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: bubbleRow
                    required property string modelData
                    required property int index
                    readonly property bool mine: index % 2 === 0
                    width: ListView.view.width
                    height: bubble.height
                    TextMetrics { id: natural; font: line.font; text: bubbleRow.modelData }
                    Rectangle {
                        id: bubble
                        anchors.right: bubbleRow.mine ? parent.right : undefined
                        anchors.left: bubbleRow.mine ? undefined : parent.left
                        // The bubble follows its text, whose width follows only its words as
                        // measured on one line: no size here waits on another that waits on it.
                        width: line.width + ScreenUtil.w(24)
                        height: line.implicitHeight + ScreenUtil.w(16)
                        radius: ScreenUtil.w(10)
                        color: bubbleRow.mine ? Qt.rgba(view.theme.white.r, view.theme.white.g, view.theme.white.b, 0.6)
                                              : Qt.rgba(view.theme.black.r, view.theme.black.g, view.theme.black.b, 0.7)
                        Text {
                            id: line
                            objectName: "previewLine_" + bubbleRow.index
                            anchors.centerIn: parent
                            width: Math.min(Math.ceil(natural.advanceWidth) + 1, bubbleRow.width * 0.8 - ScreenUtil.w(24))
                            text: bubbleRow.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: bubbleRow.mine ? Qt.rgba(view.theme.black.r, view.theme.black.g, view.theme.black.b, 0.8)
                                                  : Qt.rgba(view.theme.white.r, view.theme.white.g, view.theme.white.b, 0.9)
                            font.pixelSize: ScreenUtil.sp(14)
                        }
                    }
                }
            }
        }
    }
}
