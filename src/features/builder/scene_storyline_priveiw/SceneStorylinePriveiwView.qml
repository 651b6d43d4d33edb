pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The preview of a scene storyline: its picture and name, the roles that take part (a tap
// chooses one and shows its introduction), the background and "start_scene". The owner's "more"
// action edits the roles or the storyline.
TNBaseGetXView {
    id: root
    objectName: "sceneStorylinePriveiwView"
    required property SceneStorylinePriveiwController controller
    needAppBar: false
    focus: true

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 124
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: root.controller.scrolled(contentY)
        Column {
            id: column
            width: parent.width
            spacing: ScreenUtil.h(12)
            SceneStoryPicture {
                width: parent.width
                link: root.controller.bg
                progress: root.controller.scrollProgress
                onTapped: root.controller.showImagePreview()
            }
            Text {
                x: ScreenUtil.w(20)
                text: Lang.t("participating_role")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16); font.weight: Font.Bold
            }
            ListView {
                objectName: "previewRoles"
                x: ScreenUtil.w(20)
                width: parent.width - 2 * x
                height: 50
                orientation: ListView.Horizontal
                spacing: 12
                model: root.controller.roleRows
                delegate: Item {
                    id: role
                    required property var modelData
                    required property int index
                    objectName: "previewRole" + index
                    width: 50; height: 50
                    Rectangle {
                        anchors.fill: parent
                        radius: 25
                        visible: role.index === root.controller.selectedRoleIndex
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                        }
                    }
                    TNAvatar {
                        anchors.centerIn: parent
                        width: 44; height: 44
                        link: role.modelData.avatar
                        name: role.modelData.name || ""
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.selectRole(role.index) }
                }
            }
            Rectangle {
                x: ScreenUtil.w(20)
                width: parent.width - 2 * x
                height: Math.min(190, roleIntro.implicitHeight + 24)
                radius: 10
                color: ThemManger.theme.widgetColor
                Flickable {
                    anchors.fill: parent
                    anchors.margins: 12
                    contentHeight: roleIntro.implicitHeight
                    clip: true
                    Text {
                        id: roleIntro
                        objectName: "previewRoleIntro"
                        width: parent.width
                        text: root.controller.selectedRoleIntro
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 20
                        elide: Text.ElideRight
                        color: ThemManger.theme.bodyColor
                        font.pixelSize: ScreenUtil.sp(13)
                    }
                }
            }
            Text {
                x: ScreenUtil.w(20)
                text: Lang.t("background_introduction")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16); font.weight: Font.Bold
            }
            Text {
                x: ScreenUtil.w(20)
                text: root.controller.activeTimeText
                textFormat: Text.PlainText
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                objectName: "previewDesc"
                x: ScreenUtil.w(20)
                width: parent.width - 2 * x
                text: root.controller.desc
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(13)
            }
        }
    }
    SceneStoryHeader {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: root.controller.name
        progress: root.controller.scrollProgress
        showMore: root.controller.previewIsSelf
        onBackClicked: Navigator.back()
        onMoreClicked: root.controller.showOwnerMenu()
    }
    TnGradientButton {
        objectName: "startSceneButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 }
        title: Lang.t("start_scene")
        onTapped: root.controller.tochat()
    }
}
