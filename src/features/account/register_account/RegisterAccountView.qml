pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Account

// Registration: greeting, address with its domain picker, code with its countdown, password
// twice, the policy tick and the register button fixed near the bottom.
TNBaseGetXView {
    id: root
    required property RegisterAccountController controller

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: registerButton.top; bottomMargin: ScreenUtil.h(12) }
        contentHeight: form.implicitHeight + ScreenUtil.h(20)
        clip: true
        Column {
            id: form
            x: ScreenUtil.w(36)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(10)
            Text { text: Lang.t("register_greeting"); color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(24); font.weight: Font.Bold }
            Text {
                width: parent.width; wrapMode: Text.Wrap
                text: Lang.t("create_an_account_first")
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(24); font.weight: Font.Bold
            }
            Item { width: 1; height: ScreenUtil.h(12) }
            AccountFieldLabel { text: Lang.t("email") }
            Row {
                width: parent.width
                spacing: ScreenUtil.w(8)
                AccountTextField {
                    objectName: "emailField"
                    width: parent.width - domainBox.width - parent.spacing
                    maximumLength: 64
                    text: root.controller.email
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onTextEdited: root.controller.email = text
                }
                Rectangle {
                    id: domainBox
                    width: ScreenUtil.w(120); height: ScreenUtil.h(46)
                    radius: ScreenUtil.w(12)
                    color: ThemManger.theme.widgetColor
                    Row {
                        anchors.centerIn: parent
                        spacing: ScreenUtil.w(6)
                        Text {
                            width: domainBox.width - ScreenUtil.w(34)
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.controller.emailSuffix
                            color: ThemManger.theme.titleTextColor
                            font.pixelSize: ScreenUtil.sp(14)
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: ScreenUtil.sp(12)
                            elide: Text.ElideRight
                        }
                        Image { anchors.verticalCenter: parent.verticalCenter; width: ScreenUtil.w(10); height: ScreenUtil.w(7); source: "qrc:/assets/images/triang.png" }
                    }
                    TNTap { onTapped: picker.open() }
                }
            }
            AccountFieldLabel { text: Lang.t("verification_code") }
            Row {
                width: parent.width
                spacing: ScreenUtil.w(8)
                AccountTextField {
                    objectName: "codeField"
                    width: parent.width - ScreenUtil.w(110) - parent.spacing
                    maximumLength: 12
                    text: root.controller.verifyCode
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: root.controller.verifyCode = text
                }
                AccountBlurButton {
                    width: ScreenUtil.w(110)
                    title: root.controller.verifyButtonTitle
                    onClicked: root.controller.sendVerify()
                }
            }
            AccountFieldLabel { text: Lang.t("password") }
            AccountTextField {
                width: parent.width
                obscured: true
                maximumLength: 128
                text: root.controller.password
                onTextEdited: root.controller.password = text
            }
            AccountFieldLabel { text: Lang.t("confirm_password") }
            AccountTextField {
                width: parent.width
                obscured: true
                maximumLength: 128
                text: root.controller.confirmPassword
                onTextEdited: root.controller.confirmPassword = text
            }
            AccountPolicyTick {
                checked: root.controller.isAgreePolicy
                text: Lang.t("i_have_agreed_to_the_relevant_policies")
                onToggled: root.controller.agreePolicy()
            }
        }
    }

    AccountGradientButton {
        id: registerButton
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: ScreenUtil.w(36); rightMargin: ScreenUtil.w(36); bottomMargin: ScreenUtil.h(40) }
        height: ScreenUtil.h(48)
        title: Lang.t("register")
        onClicked: root.controller.registedCommit()
    }

    // The domain picker: a wheel of the offered domains, confirm or cancel.
    Popup {
        id: picker
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: ScreenUtil.h(280)
        y: parent ? parent.height - height : 0
        modal: true
        padding: 0
        onOpened: wheel.currentIndex = 0
        background: Rectangle { color: ThemManger.theme.backgroundColor; radius: ScreenUtil.w(16) }
        // The content is laid out by ids, so it is made at once rather than deferred.
        contentItem: Column { // qmllint disable deferred-property-id
            Item {
                width: picker.width; height: ScreenUtil.h(52)
                Text { anchors { left: parent.left; leftMargin: ScreenUtil.w(20); verticalCenter: parent.verticalCenter }
                       text: Lang.t("cancel"); color: ThemManger.theme.bodyColor; font.pixelSize: ScreenUtil.sp(15)
                       TNTap { onTapped: picker.close() } }
                Text { anchors.centerIn: parent; text: Lang.t("email"); color: ThemManger.theme.titleTextColor
                       font.pixelSize: ScreenUtil.sp(18); font.weight: Font.Bold }
                Text { anchors { right: parent.right; rightMargin: ScreenUtil.w(20); verticalCenter: parent.verticalCenter }
                       text: Lang.t("ack"); color: ThemManger.theme.accentTextColor; font.pixelSize: ScreenUtil.sp(15); font.weight: Font.Bold
                       TNTap { onTapped: { root.controller.emailSuffix = root.controller.emailSuffixList[wheel.currentIndex]; picker.close() } } }
            }
            Tumbler {
                id: wheel
                width: picker.width
                height: picker.height - ScreenUtil.h(52)
                model: root.controller.emailSuffixList
                visibleItemCount: 5
                delegate: Text {
                    required property var modelData
                    required property int index
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: ThemManger.theme.titleTextColor
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
                    font.pixelSize: ScreenUtil.sp(17)
                }
            }
        }
    }
}
