import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Account

// Profile editing: avatar, gender, nickname and signature, then "complete".
TNBaseGetXView {
    id: root
    required property EditProfileController controller
    pageName: Lang.t("edit_personal_information")

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + ScreenUtil.h(40)
        clip: true
        Column {
            id: form
            x: ScreenUtil.w(24)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(12)
            Text {
                text: Lang.t("edit_personal_information")
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(20); font.weight: Font.Bold
            }
            AccountAvatar {
                objectName: "profileAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                source: root.controller.avatarUrl
                overlaySource: root.controller.chosenAvatarUrl
                badge: true
                onTapped: root.controller.selectAvata()
            }
            AccountFieldLabel { text: Lang.t("sex") }
            AccountGenderTiles {
                selected: root.controller.gender
                names: root.controller.genderNames
                onChosen: (code) => root.controller.gender = code
            }
            AccountFieldLabel { text: Lang.t("nickname") }
            AccountTextField {
                id: nickname
                objectName: "nicknameField"
                width: parent.width
                text: root.controller.nickname
                onTextEdited: {
                    if (!root.controller.setNickname(text)) {
                        const pos = cursorPosition
                        text = root.controller.nickname
                        cursorPosition = Math.min(pos, text.length)
                    }
                }
            }
            AccountFieldLabel { text: Lang.t("introduction") }
            Rectangle {
                width: parent.width
                height: Math.max(ScreenUtil.h(80), signature.implicitHeight + ScreenUtil.h(16))
                radius: ScreenUtil.w(12)
                color: ThemManger.theme.widgetColor
                TextEdit {
                    id: signature
                    anchors { fill: parent; margins: ScreenUtil.w(10) }
                    wrapMode: TextEdit.Wrap
                    color: ThemManger.theme.titleTextColor
                    selectionColor: ThemManger.theme.accentColor
                    font.pixelSize: ScreenUtil.sp(14)
                    textFormat: TextEdit.PlainText
                    text: root.controller.signature
                    onTextChanged: {
                        if (text === root.controller.signature) return
                        if (!root.controller.setSignature(text)) {
                            const pos = cursorPosition
                            text = root.controller.signature
                            cursorPosition = Math.min(pos, text.length)
                        }
                    }
                }
            }
            Item { width: 1; height: ScreenUtil.h(20) }
            AccountGradientButton {
                width: parent.width
                title: Lang.t("complete")
                onClicked: root.controller.commit()
            }
        }
    }
}
