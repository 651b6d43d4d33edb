import QtQuick
import Talvenor
import Talvenor.Communities

// The management panel: topic administration, the mute of all members, the editing page.
TNBaseGetXView {
    id: view
    required property CommunityManagementController controller
    pageName: Lang.t("communityManagementPanel")

    Column {
        x: ScreenUtil.w(16)
        y: ScreenUtil.w(16)
        width: parent.width - 2 * x
        spacing: ScreenUtil.w(10)

        AdminLabel { text: Lang.t("communityManagement") }
        AdminRow {
            objectName: "groupManagementRow"
            width: parent.width
            title: Lang.t("groupManagement")
            onTapped: view.controller.toTopicManagement()
        }
        AdminRow {
            objectName: "muteAllMembersRow"
            width: parent.width
            title: Lang.t("muteAllMembers")
            arrow: false
            onTapped: view.controller.setGroupMute()
            TNSwitch {
                objectName: "muteAllSwitch"
                opacity: view.controller.loaded ? 1 : 0.4
                value: view.controller.isMuteAll
                onChanged: view.controller.setGroupMute()
            }
        }
        AdminRow {
            objectName: "editCommunityInfoRow"
            width: parent.width
            title: Lang.t("editCommunityInfo")
            onTapped: view.controller.toEditCommunityInfo()
        }
    }
}
