import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// Edits one message's text within its byte limit; "clear" empties it after a warning, "save"
// stores it on the service and returns it to the chat.
TNBaseGetXView {
    id: root
    required property TnEditMsgPageController controller
    readonly property var theme: ThemManger.theme
    // Esc leaves the page as the back button does (unsaved edits are dropped).
    Keys.onEscapePressed: (event) => { event.accepted = true; Navigator.back() }
    pageName: Lang.t("editMessage")
    barActions: [
        Text {
            objectName: "editMsgClear"
            text: Lang.t("clear")
            color: root.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            TNTap { onTapped: root.controller.showDeletWarning() }
        }
    ]

    Connections {
        target: root.controller
        // The controller emptied the text ("clear"): the field follows.
        function onTextChanged() {
            if (field.text !== root.controller.text) {
                field.acceptedText = root.controller.text
                field.text = root.controller.text
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        onMovementStarted: field.focus = false

        Column {
            id: column
            x: ScreenUtil.w(16)
            y: ScreenUtil.w(10)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(8)

            Rectangle {
                width: parent.width
                height: Math.max(ScreenUtil.w(100), field.implicitHeight + ScreenUtil.w(12))
                radius: ScreenUtil.w(6)
                color: root.theme.widgetColor
                LimitedTextArea {
                    id: field
                    objectName: "editMsgField"
                    anchors.fill: parent
                    anchors.margins: ScreenUtil.w(6)
                    maxBytes: root.controller.maxBytes
                    color: root.theme.titleTextColor
                    Component.onCompleted: {
                        acceptedText = root.controller.text
                        text = root.controller.text
                    }
                    onAcceptedTextChanged: root.controller.setText(acceptedText)
                }
                TNTap { onTapped: field.forceActiveFocus() }
            }
            Text {
                objectName: "editMsgCounter"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: root.controller.textLength + "/" + root.controller.maxBytes
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Item { width: 1; height: ScreenUtil.w(20) }
            TnGradientButton {
                objectName: "editMsgSave"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("save")
                onTapped: root.controller.toBack()
            }
        }
    }
}
