import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Communities

// The community's picture, name and introduction, and the rows that change them.
TNBaseGetXView {
    id: view
    required property CommunityInfoEditController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("editCommunityInfo")

    Connections {
        target: view.controller
        function onAvatarSaved() { linkField.setText("") }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(64)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(20)
            y: ScreenUtil.w(32)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(10)

            Rectangle {
                width: ScreenUtil.w(72)
                height: width
                radius: ScreenUtil.w(8)
                color: view.theme.widgetColor
                border.width: 1
                border.color: Qt.rgba(view.theme.titleTextColor.r, view.theme.titleTextColor.g, view.theme.titleTextColor.b, 0.15)
                clip: true
                TNImage {
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: view.controller.faceUrl.trim() !== ""
                    link: view.controller.faceUrl
                }
                Text {
                    anchors.centerIn: parent
                    visible: view.controller.faceUrl.trim() === ""
                    text: view.controller.groupName.length > 0 ? view.controller.groupName.charAt(0) : ""
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(28)
                    font.weight: Font.Bold
                }
            }
            Text {
                objectName: "editCommunityName"
                width: parent.width
                wrapMode: Text.Wrap
                text: view.controller.groupName
                textFormat: Text.PlainText
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(17)
                font.weight: Font.Bold
            }
            Text {
                objectName: "editCommunityIntroduction"
                width: parent.width
                wrapMode: Text.Wrap
                text: view.controller.introduction
                textFormat: Text.PlainText
                color: view.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(13)
            }
            AdminLabel { text: Lang.t("editContent") }
            AdminRow {
                objectName: "changeAvatarRow"
                width: parent.width
                title: Lang.t("changeAvatar")
                onTapped: {
                    view.controller.showAvatarLinkInput = true
                    linkField.focusField()
                }
            }
            Row {
                visible: view.controller.showAvatarLinkInput
                width: parent.width
                spacing: ScreenUtil.w(10)
                AdminNameField {
                    id: linkField
                    fieldName: "avatarLinkField"
                    width: parent.width - saveLink.width - parent.spacing
                    placeholderText: Lang.t("paste_picture_link_here")
                    onAccepted: view.controller.chnageCommunityAvatar(linkField.text)
                }
                AdminBarAction {
                    id: saveLink
                    objectName: "avatarLinkSave"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("save")
                    busy: view.controller.saving
                    onTapped: view.controller.chnageCommunityAvatar(linkField.text)
                }
            }
            AdminRow {
                objectName: "modifyCommunityNameRow"
                width: parent.width
                title: Lang.t("modifyCommunityName")
                value: view.controller.groupName
                onTapped: view.controller.toEditCommunityName()
            }
            AdminRow {
                objectName: "modifyIntroductionRow"
                width: parent.width
                title: Lang.t("modifyIntroduction")
                onTapped: view.controller.toEditCommunityDesc()
            }
        }
    }
}
