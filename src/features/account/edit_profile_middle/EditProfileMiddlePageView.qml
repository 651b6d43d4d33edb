import QtQuick
import Talvenor
import Talvenor.Account

// The profile card page: change the card background, or go on to the personal information.
TNBaseGetXView {
    id: root
    required property EditProfileMiddlePageController controller
    pageName: Lang.t("edit_data")

    component EntryRow: Rectangle {
        id: entry
        property string title
        signal clicked()
        width: parent ? parent.width : 0
        height: ScreenUtil.h(52)
        radius: ScreenUtil.w(12)
        color: ThemManger.theme.widgetColor
        Text {
            anchors { left: parent.left; leftMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
            text: entry.title
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
        }
        TintedIcon {
            anchors { right: parent.right; rightMargin: ScreenUtil.w(14); verticalCenter: parent.verticalCenter }
            width: ScreenUtil.w(14); height: width
            source: "qrc:/assets/images/enterIcon.png"
            color: ThemManger.theme.secondaryTextColor
        }
        TNTap { onTapped: entry.clicked() }
    }

    Column {
        x: ScreenUtil.w(20)
        y: ScreenUtil.h(16)
        width: parent.width - 2 * x
        spacing: ScreenUtil.h(12)
        AccountFieldLabel { text: Lang.tf("profile_card_background", [""]) }
        EntryRow { title: Lang.t("edit_profile_card_background"); onClicked: root.controller.selectProfileBgImage() }
        Item { width: 1; height: ScreenUtil.h(8) }
        AccountFieldLabel { text: Lang.t("personal_information") }
        EntryRow { title: Lang.t("edit_personal_information"); onClicked: root.controller.editPersonalInformation() }
    }
}
