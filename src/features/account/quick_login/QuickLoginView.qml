pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Account

// The sign-in page: full-window picture, and at the bottom a blurred panel with the kept account
// or the form, the entry row, the policy tick and the policy links. The back action is refused.
TNBaseGetXView {
    id: root
    required property QuickLoginController controller
    needAppBar: false
    bodyBehindAppBar: true
    backIconClick: function() {}

    Image {
        anchors.fill: parent
        source: "qrc:/assets/images/loginBack.png"
        fillMode: Image.PreserveAspectCrop
    }

    TNBlurContainer {
        id: panel
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: content.implicitHeight + ScreenUtil.h(40)
        radius: ScreenUtil.w(24)

        Rectangle {
            anchors.fill: parent
            radius: ScreenUtil.w(24)
            color: Qt.rgba(ThemManger.theme.backgroundColor.r, ThemManger.theme.backgroundColor.g,
                           ThemManger.theme.backgroundColor.b, 0.5)
            // square off the bottom corners
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: parent.radius; color: parent.color }
        }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: ScreenUtil.h(24) }
            anchors.leftMargin: ScreenUtil.w(30)
            anchors.rightMargin: ScreenUtil.w(30)
            spacing: ScreenUtil.h(14)

            // Kept account
            Column {
                visible: root.controller.hasKeptAccount
                width: parent.width
                spacing: ScreenUtil.h(12)
                AccountAvatar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: ScreenUtil.w(88)
                    source: root.controller.keptAvatar
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: root.controller.keptName
                    textFormat: Text.PlainText
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(24)
                    font.weight: Font.Bold
                }
            }

            // Form
            Column {
                visible: !root.controller.hasKeptAccount
                width: parent.width
                spacing: ScreenUtil.h(12)
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: ScreenUtil.h(52)
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/assets/images/login_top_icon.png"
                }
                AccountTextField {
                    objectName: "emailField"
                    width: parent.width
                    placeholderText: Lang.t("email")
                    maximumLength: 254
                    text: root.controller.email
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onTextEdited: root.controller.email = text
                }
                AccountTextField {
                    objectName: "passwordField"
                    width: parent.width
                    placeholderText: Lang.t("password")
                    obscured: true
                    maximumLength: 128
                    error: root.controller.showPasswordError
                    text: root.controller.password
                    onTextEdited: root.controller.password = text
                    onAccepted: root.controller.login(false)
                }
                Text {
                    visible: root.controller.showPasswordError
                    text: Lang.t("password_error")
                    color: ThemManger.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
                Text {
                    objectName: "keychainNotice"
                    visible: root.controller.keychainNotice
                    width: parent.width
                    text: Lang.t("no_keychain_notice")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: ThemManger.theme.titleTextColor
                    opacity: 0.75
                    font.pixelSize: ScreenUtil.sp(12)
                }
            }

            AccountBlurButton {
                objectName: "enterButton"
                width: parent.width
                title: Lang.t("enter_the_tavern")
                fontSize: 16
                onClicked: root.controller.login(root.controller.hasKeptAccount)
            }

            // Entry row
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: ScreenUtil.w(36)
                Repeater {
                    model: [
                        { icon: "add.png", title: "register", size: 30, show: true },
                        { icon: "logout_icon.png", title: "log_out", size: 30, show: root.controller.hasKeptAccount },
                        { icon: "aisquare_search_icon.png", title: "password_reset", size: 42, show: true }
                    ]
                    delegate: Item {
                        id: choice
                        required property var modelData
                        required property int index
                        opacity: modelData.show ? 1 : 0
                        width: ScreenUtil.w(64)
                        height: choiceColumn.implicitHeight
                        Column {
                            id: choiceColumn
                            width: parent.width
                            spacing: ScreenUtil.h(6)
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: ScreenUtil.w(40); height: width; radius: width / 2
                                color: Qt.rgba(1, 1, 1, 0.14)
                                Image {
                                    anchors.centerIn: parent
                                    width: ScreenUtil.w(choice.modelData.size * 0.62); height: width
                                    source: "qrc:/assets/images/" + choice.modelData.icon
                                    fillMode: Image.PreserveAspectFit
                                }
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: Lang.t(choice.modelData.title)
                                color: ThemManger.theme.titleTextColor
                                font.pixelSize: ScreenUtil.sp(11)
                            }
                        }
                        TNTap {
                            enabled: choice.modelData.show
                            onTapped: {
                                if (choice.index === 0) root.controller.toRegister()
                                else if (choice.index === 1) root.controller.logoutclick()
                                else root.controller.toPasswordReset()
                            }
                        }
                    }
                }
            }

            AccountPolicyTick {
                anchors.horizontalCenter: parent.horizontalCenter
                checked: root.controller.isAgreePolicy
                text: Lang.t("i_have_agreed_to_the_relevant_policies")
                textColor: ThemManger.theme.titleTextColor
                onToggled: root.controller.toggleAgreePolicy()
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                Text {
                    text: Lang.t("user_agreement")
                    color: ThemManger.theme.gradientTextEnd
                    font.pixelSize: ScreenUtil.sp(12)
                    TNTap { onTapped: root.controller.openUserAgreement() }
                }
                Text { text: "  丨  "; color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(12) }
                Text {
                    text: Lang.t("privacy_agreement")
                    color: ThemManger.theme.gradientTextEnd
                    font.pixelSize: ScreenUtil.sp(12)
                    TNTap { onTapped: root.controller.openPrivacyAgreement() }
                }
            }
        }
    }
}
