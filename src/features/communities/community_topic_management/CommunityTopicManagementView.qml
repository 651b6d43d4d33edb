import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Communities

// One topic's name and mute of all, the slow-mode row and deleting.
TNBaseGetXView {
    id: view
    required property CommunityTopicManagementController controller
    readonly property var theme: ThemManger.theme
    pageName: controller.title
    barActions: [
        AdminBarAction {
            objectName: "topicManageSave"
            text: Lang.t("save")
            busy: view.controller.saving
            onTapped: view.controller.save()
        }
    ]

    Connections {
        target: view.controller
        // A refused save puts the name back.
        function onNameChanged() {
            if (nameField.acceptedText !== view.controller.name)
                nameField.setText(view.controller.name)
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: ScreenUtil.w(90)
        contentHeight: column.implicitHeight + ScreenUtil.w(32)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(16)
            y: ScreenUtil.w(16)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(10)
            AdminLabel { text: Lang.t("discussion_group_name") }
            AdminNameField {
                id: nameField
                fieldName: "topicManageNameField"
                width: parent.width
                maxBytes: 50
                placeholderText: Lang.t("please_enter_topicName")
                onAcceptedTextChanged: view.controller.name = acceptedText
                onAccepted: view.controller.save()
                Component.onCompleted: setText(view.controller.name)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: view.controller.nameBytes + "/50"
                textFormat: Text.PlainText
                color: view.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            AdminRow {
                objectName: "topicMuteRow"
                width: parent.width
                title: Lang.t("mute_all")
                arrow: false
                onTapped: view.controller.changeAllMute()
                TNSwitch {
                    objectName: "topicMuteSwitch"
                    value: view.controller.isAllMute
                    onChanged: view.controller.changeAllMute()
                }
            }
            AdminRow {
                objectName: "slowModeRow"
                width: parent.width
                title: Lang.t("slow_mode")
                arrow: false
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Lang.t("slow_mode_note")
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }
    AdminDangerButton {
        objectName: "topicManageDelete"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(30)
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - ScreenUtil.w(32)
        text: Lang.t("delete_this_topic")
        onTapped: view.controller.showDeletWarning()
    }
}
