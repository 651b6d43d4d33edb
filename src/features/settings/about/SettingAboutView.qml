import QtQuick
import Talvenor
import Talvenor.Settings

// About: the icon, the installed and newest versions, the maker's pages and feedback.
TNBaseGetXView {
    id: view
    required property SettingAboutController controller
    pageName: Lang.t("about_talvenor")
    readonly property var theme: ThemManger.theme

    SettingsColumn {
        bottomSpace: ScreenUtil.w(80)
        Item {
            width: parent.width
            height: ScreenUtil.w(130)
            // The logo is drawn white for the dark sign-in page; here it takes the title colour
            // so it reads on the light palettes' page too.
            TintedIcon {
                anchors.centerIn: parent
                width: ScreenUtil.w(80)
                height: ScreenUtil.w(80)
                source: "qrc:/assets/images/login_top_icon.png"
                color: ThemManger.theme.titleTextColor
            }
        }
        SettingsCell {
            objectName: "rowCurrentVersion"
            title: Lang.t("current_version")
            trailingText: view.controller.currentVersion
            showArrow: false
        }
        SettingsCell {
            objectName: "rowLatestVersion"
            title: Lang.t("latest_version")
            trailingText: view.controller.latestVersion
            onTapped: view.controller.checkVersion()
        }
        SettingsCell {
            objectName: "rowWebsite"
            title: Lang.t("talvenor_official_website")
            onTapped: view.controller.openPage("site")
        }
        SettingsCell {
            objectName: "rowFeedback"
            title: Lang.t("suggestions_and_feedback")
            onTapped: view.controller.showAdvice()
        }
        SettingsCell {
            objectName: "rowLineSwitch"
            title: Lang.t("line_switching")
            onTapped: view.controller.openLineSwitch()
        }
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(20)
        anchors.horizontalCenter: parent.horizontalCenter
        Text {
            objectName: "linkAgreement"
            text: Lang.t("user_agreement")
            textFormat: Text.PlainText
            color: "#4A90E2"
            font.pixelSize: ScreenUtil.sp(13)
            MouseArea { anchors.fill: parent; onClicked: view.controller.openPage("agreement") }
        }
        Text {
            text: "  丨  "
            color: "#4A90E2"
            font.pixelSize: ScreenUtil.sp(13)
        }
        Text {
            objectName: "linkPrivacy"
            text: Lang.t("privacy_agreement")
            textFormat: Text.PlainText
            color: "#4A90E2"
            font.pixelSize: ScreenUtil.sp(13)
            MouseArea { anchors.fill: parent; onClicked: view.controller.openPage("privacy") }
        }
    }
}
