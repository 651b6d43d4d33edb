import QtQuick
import Talvenor
import Talvenor.Communities

// A new topic's name, or an existing topic's name and its delete button.
TNBaseGetXView {
    id: view
    required property CommunityCreateTopicController controller
    readonly property var theme: ThemManger.theme
    pageName: controller.title
    barActions: [
        AdminBarAction {
            objectName: "topicSave"
            text: Lang.t("save")
            busy: view.controller.saving
            onTapped: view.controller.save()
        }
    ]

    Column {
        x: ScreenUtil.w(16)
        y: ScreenUtil.w(16)
        width: parent.width - 2 * x
        spacing: ScreenUtil.w(10)
        AdminLabel { text: Lang.t("discussion_group_name") }
        AdminNameField {
            fieldName: "topicNameField"
            width: parent.width
            maxBytes: 50
            placeholderText: Lang.t("please_enter_topicName")
            onAcceptedTextChanged: view.controller.name = acceptedText
            onAccepted: view.controller.save()
            autoFocus: true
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
    }
    AdminDangerButton {
        objectName: "topicDelete"
        visible: view.controller.isEditing
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(30)
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - ScreenUtil.w(32)
        text: Lang.t("delete_this_topic")
        onTapped: view.controller.showDeletWarning()
    }
}
