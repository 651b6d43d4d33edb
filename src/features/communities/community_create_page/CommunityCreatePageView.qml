pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Communities

// The developer's page that creates a community from four fields.
TNBaseGetXView {
    id: view
    required property CommunityCreatePageController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("community_create_test_title")

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(16)
            y: ScreenUtil.w(16)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(8)

            AdminLabel { text: Lang.t("community_avatar_link") }
            AdminNameField {
                fieldName: "createFaceUrl"
                width: parent.width
                onAcceptedTextChanged: view.controller.faceUrl = acceptedText
                Component.onCompleted: setText(view.controller.faceUrl)
            }
            AdminLabel { text: Lang.t("communityName") }
            AdminNameField {
                fieldName: "createName"
                width: parent.width
                onAcceptedTextChanged: view.controller.communityName = acceptedText
                Component.onCompleted: setText(view.controller.communityName)
            }
            AdminLabel { text: Lang.t("communityIntroduction") }
            AdminNameField {
                fieldName: "createIntroduction"
                width: parent.width
                onAcceptedTextChanged: view.controller.introduction = acceptedText
                Component.onCompleted: setText(view.controller.introduction)
            }
            AdminLabel { text: Lang.t("community_notice_label") }
            AdminNameField {
                fieldName: "createNotice"
                width: parent.width
                onAcceptedTextChanged: view.controller.notice = acceptedText
                Component.onCompleted: setText(view.controller.notice)
            }
            Text {
                objectName: "createJoinedText"
                width: parent.width
                wrapMode: Text.WrapAnywhere
                text: view.controller.joinedText
                textFormat: Text.PlainText
                color: view.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(13)
            }
            Item { width: 1; height: ScreenUtil.w(10) }
            TnGradientButton {
                objectName: "createCommit"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("community_create_submit")
                opacity: view.controller.saving ? 0.5 : 1
                onTapped: view.controller.commit()
            }
        }
    }
}
