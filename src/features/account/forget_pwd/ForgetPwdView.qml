import QtQuick
import Talvenor
import Talvenor.Account

// Password reset or change: address, code with its countdown, new password twice.
TNBaseGetXView {
    id: root
    required property ForgetPwdController controller

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + ScreenUtil.h(40)
        clip: true
        Column {
            id: form
            x: ScreenUtil.w(30)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(10)
            Text {
                text: Lang.t(root.controller.isChangePwd ? "change_password" : "password_reset")
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(24); font.weight: Font.Bold
            }
            Item { width: 1; height: ScreenUtil.h(12) }
            AccountFieldLabel { text: Lang.t("email") }
            AccountTextField {
                width: parent.width
                maximumLength: 254
                text: root.controller.email
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                onTextEdited: root.controller.email = text
            }
            AccountFieldLabel { text: Lang.t("verification_code") }
            Row {
                width: parent.width
                spacing: ScreenUtil.w(8)
                AccountTextField {
                    width: parent.width - ScreenUtil.w(110) - parent.spacing
                    maximumLength: 12
                    text: root.controller.verifyCode
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: root.controller.verifyCode = text
                }
                AccountBlurButton {
                    width: ScreenUtil.w(110)
                    title: root.controller.verifyButtonTitle
                    onClicked: root.controller.startTimer()
                }
            }
            AccountFieldLabel { text: Lang.t("password") }
            AccountTextField {
                width: parent.width; obscured: true; maximumLength: 128
                text: root.controller.password
                onTextEdited: root.controller.password = text
            }
            AccountFieldLabel { text: Lang.t("confirm_password") }
            AccountTextField {
                width: parent.width; obscured: true; maximumLength: 128
                text: root.controller.confirmPassword
                onTextEdited: root.controller.confirmPassword = text
            }
            Item { width: 1; height: ScreenUtil.h(60) }
            AccountGradientButton {
                width: parent.width
                title: Lang.t("change_password")
                onClicked: root.controller.commit()
            }
        }
    }
}
