import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.People

// A friend request to one person: who, the message (at most 50 characters), send.
TNBaseGetXView {
    id: view
    required property AddFriendApplyController controller
    readonly property var theme: ThemManger.theme
    readonly property var target: view.controller.target

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + ScreenUtil.w(40)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: ScreenUtil.w(20)
            y: ScreenUtil.w(10)
            width: parent.width - ScreenUtil.w(40)
            spacing: ScreenUtil.w(14)
            ContactListItemcell {
                objectName: "applyTarget"
                width: parent.width
                height: ScreenUtil.w(72)
                color: "transparent"
                avatar: view.target.faceUrl || ""
                userID: view.target.userID || ""
                name: view.target.nickName || ""
                signature: "ID:" + (view.target.userID || "")
                onTapped: view.controller.openProfile()
            }
            Text {
                text: Lang.t("verification_message")
                textFormat: Text.PlainText
                color: view.theme.titleTextColor
                font: TNFont.st4
            }
            Rectangle {
                width: Math.min(parent.width, ScreenUtil.w(350))
                anchors.horizontalCenter: parent.horizontalCenter
                height: Math.max(ScreenUtil.w(150), area.implicitHeight + ScreenUtil.w(16))
                radius: ScreenUtil.w(8)
                color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.5)
                TextArea {
                    id: area
                    objectName: "applyMessage"
                    anchors { fill: parent; margins: ScreenUtil.w(4) }
                    background: null
                    wrapMode: TextEdit.Wrap
                    color: view.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(14)
                    selectByMouse: true
                    focus: true
                    Component.onCompleted: forceActiveFocus()
                    // Once the page has come in, the field takes the keys.
                    Timer {
                        interval: 350
                        running: true
                        onTriggered: area.forceActiveFocus()
                    }
                    onTextChanged: {
                        const kept = view.controller.editMessage(text)
                        if (kept !== text) {
                            const cursor = Math.min(cursorPosition, kept.length)
                            text = kept
                            cursorPosition = cursor
                        }
                    }
                    // Ctrl+Enter sends; Enter starts a new line.
                    Keys.onPressed: (event) => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                && (event.modifiers & Qt.ControlModifier)) {
                            view.controller.commitApply()
                            event.accepted = true
                        }
                    }
                }
            }
            Text {
                objectName: "applyCounter"
                anchors.right: parent.right
                text: view.controller.messageLength + "/" + view.controller.messageLimit
                textFormat: Text.PlainText
                color: view.controller.messageLength > view.controller.messageLimit ? view.theme.accentTextColor
                                                                                     : view.theme.secondaryTextColor
                font: TNFont.st5medium
            }
            Item { width: 1; height: ScreenUtil.w(30) }
            TnGradientButton {
                objectName: "sendApplication"
                anchors.horizontalCenter: parent.horizontalCenter
                buttonWidth: Math.min(parent.width, ScreenUtil.w(350))
                title: Lang.t("send_application")
                opacity: view.controller.sending ? 0.5 : 1
                onTapped: view.controller.commitApply()
            }
        }
    }
}
