import QtQuick
import Talvenor

// The body of the one-line prompt: a title, the field (with its byte limit) and the buttons.
TNBlurContainer {
    id: body
    property string title: Lang.t("input_custom_identity")
    property string confirmTitle
    property string cancelTitle
    property int maxBytes: -1
    property alias text: field.text
    signal confirm(string text)
    signal cancel()
    readonly property var theme: ThemManger.theme
    Component.onCompleted: field.forceActiveFocus()

    radius: ScreenUtil.w(6)
    blur: 6
    implicitWidth: ScreenUtil.w(320)
    implicitHeight: panel.height + ScreenUtil.w(1) + buttons.implicitHeight

    Rectangle {
        id: panel
        width: parent.width
        height: column.implicitHeight + ScreenUtil.w(36)
        color: Qt.rgba(body.theme.widgetColor.r, body.theme.widgetColor.g, body.theme.widgetColor.b, 0.3)
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - ScreenUtil.w(32)
            spacing: ScreenUtil.w(8)
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: body.title
                textFormat: Text.PlainText
                color: body.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(18)
                font.weight: Font.Bold
            }
            LimitedTextField {
                id: field
                objectName: "promptField"
                width: parent.width
                height: ScreenUtil.w(48)
                maxBytes: body.maxBytes
                horizontalAlignment: Text.AlignHCenter
                placeholderText: Lang.t("fillcontent")
                focus: true
            }
        }
    }
    TNDialogButtonComponent {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width
        confirmTitle: body.confirmTitle
        cancelTitle: body.cancelTitle
        onConfirm: body.confirm(field.text)
        onCancel: body.cancel()
    }
}
