import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// A long or short text typed within its UTF-8 byte limit, with the byte counter always in sight;
// "ack" (or Ctrl+Enter) hands the text back. Enter starts a new line.
TNBaseGetXView {
    id: root
    objectName: "universalInputView"
    required property UniversalInputPageController controller
    pageName: root.controller.title
    backIconClick: function() { root.controller.backIconClick() }
    focus: true
    Keys.onEscapePressed: root.controller.requestLeave()

    Connections {
        target: root.controller
        function onKeyboardDismissRequested() { root.forceActiveFocus() }
    }
    // Ready for typing, after the text it holds, once the page is on top (the stack focuses the
    // page it pushes after the page is made).
    Component.onCompleted: {
        area.cursorPosition = area.length
        Qt.callLater(function() { area.forceActiveFocus() }) // qmllint disable type
    }

    Column {
        id: column
        x: ScreenUtil.w(16)
        y: ScreenUtil.h(12)
        width: parent.width - 2 * x
        spacing: ScreenUtil.h(8)
        BuilderBox {
            width: parent.width
            height: Math.min(ScreenUtil.h(460), root.height - ScreenUtil.h(200))
            ScrollView {
                id: scroll
                anchors.fill: parent
                anchors.margins: ScreenUtil.w(6)
                LimitedTextArea {
                    id: area
                    objectName: "universalInputField"
                    maxBytes: root.controller.byteLimit
                    placeholderText: root.controller.hintText
                    text: root.controller.text
                    onAcceptedTextChanged: root.controller.text = acceptedText
                    Keys.onPressed: (event) => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                && (event.modifiers & Qt.ControlModifier)) {
                            event.accepted = true
                            root.controller.confirm()
                        } else if (event.key === Qt.Key_Escape) {
                            event.accepted = true
                            root.controller.requestLeave()
                        }
                    }
                }
            }
        }
        Text {
            objectName: "byteCounter"
            anchors.right: parent.right
            text: root.controller.byteCount + "/" + root.controller.limitCount
            textFormat: Text.PlainText
            color: ThemManger.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(13)
        }
    }
    TnGradientButton {
        objectName: "universalAck"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.h(60)
        title: Lang.t("ack")
        onTapped: root.controller.confirm()
    }
}
