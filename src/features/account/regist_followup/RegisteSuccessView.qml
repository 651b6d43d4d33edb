import QtQuick
import Talvenor
import Talvenor.Account

// The success page after the basic-information form.
TNBaseGetXView {
    id: root
    required property RegisteSuccessController controller

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.h(40)
        clip: true
        Column {
            id: column
            x: ScreenUtil.w(24)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(14)
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: Lang.t("create_success"); color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(20); font.weight: Font.Bold }
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: ScreenUtil.w(100); height: width; radius: width / 2; color: ThemManger.theme.widgetColor }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: ScreenUtil.w(8)
                Text { text: root.controller.displayName; color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(14) }
                Rectangle {
                    width: genderText.implicitWidth + 16; height: genderText.implicitHeight + 4; radius: height / 2
                    gradient: Gradient { orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                        GradientStop { position: 1; color: ThemManger.theme.gradientBEnd } }
                    Text { id: genderText; anchors.centerIn: parent; text: root.controller.displayGender; color: ThemManger.theme.onMainColor; font.pixelSize: ScreenUtil.sp(11) }
                }
                Text { text: root.controller.displayID; color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(14) }
            }
            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; maximumLineCount: 2
                   text: Lang.t("do_you_want_to_start_writing_your_setting_now"); color: ThemManger.theme.titleTextColor
                   font.pixelSize: ScreenUtil.sp(20); font.weight: Font.Bold }
            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; maximumLineCount: 2
                   text: Lang.t("persona_first_impression_note"); color: ThemManger.theme.bodyColor; font.pixelSize: ScreenUtil.sp(14) }
            AccountGradientButton { width: parent.width; title: Lang.t("start_writing_setting"); onClicked: root.controller.startEditSettings() }
            Rectangle {
                width: parent.width; height: ScreenUtil.h(48); radius: height / 2
                color: ThemManger.theme.widgetColor
                Text { anchors.centerIn: parent; text: Lang.t("login_first"); color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(15) }
                TNTap { onTapped: root.controller.backToLogin() }
            }
        }
    }
}
