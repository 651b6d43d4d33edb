import QtQuick
import Talvenor
import Talvenor.Communities

// One text within a byte limit (community name, introduction, own name card) with its counter;
// "save" hands it back.
TNBaseGetXView {
    id: view
    required property CommunityTextEditController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t(controller.titleKey)
    barActions: [
        AdminBarAction {
            objectName: "textEditSave"
            text: Lang.t("save")
            onTapped: view.controller.summnit()
        }
    ]

    Column {
        x: ScreenUtil.w(20)
        y: ScreenUtil.w(20)
        width: parent.width - 2 * x
        spacing: ScreenUtil.w(8)

        AdminLabel { text: Lang.t(view.controller.labelKey) }
        Rectangle {
            width: parent.width
            height: view.controller.multiLine ? Math.max(ScreenUtil.w(44), Math.min(area.implicitHeight, ScreenUtil.w(150)) + ScreenUtil.w(12))
                                              : ScreenUtil.w(44)
            radius: ScreenUtil.w(6)
            color: view.theme.widgetColor
            LimitedTextField {
                id: line
                objectName: "textEditField"
                visible: !view.controller.multiLine
                enabled: visible
                anchors.fill: parent
                anchors.leftMargin: ScreenUtil.w(10)
                anchors.rightMargin: ScreenUtil.w(10)
                maxBytes: view.controller.maxBytes
                Component.onCompleted: {
                    acceptedText = view.controller.text
                    text = view.controller.text
                }
                onAcceptedTextChanged: if (visible) view.controller.editText(acceptedText)
                onAccepted: view.controller.summnit()
            }
            LimitedTextArea {
                id: area
                objectName: "textEditArea"
                visible: view.controller.multiLine
                enabled: visible
                anchors.fill: parent
                anchors.margins: ScreenUtil.w(6)
                maxBytes: view.controller.maxBytes
                Component.onCompleted: {
                    acceptedText = view.controller.text
                    text = view.controller.text
                }
                onAcceptedTextChanged: if (visible) view.controller.editText(acceptedText)
            }
            // The field takes the keys once the page has come in.
            Timer {
                interval: 350
                running: true
                onTriggered: view.controller.multiLine ? area.forceActiveFocus() : line.forceActiveFocus()
            }
        }
        Text {
            objectName: "textEditCounter"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: view.controller.byteCount + "/" + view.controller.maxBytes
            textFormat: Text.PlainText
            color: view.controller.byteCount >= view.controller.maxBytes ? view.theme.accentTextColor : view.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(12)
        }
    }
}
