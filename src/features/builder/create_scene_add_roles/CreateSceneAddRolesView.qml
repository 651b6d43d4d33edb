pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The roles of a scene storyline: its picture, name, ID and description, then up to eight role
// cells (moved with the arrows, removed with the minus, opened with a tap) and the add cell, the
// count, and "confirm_setting".
TNBaseGetXView {
    id: root
    objectName: "createSceneAddRolesView"
    required property CreateSceneAddRolesController controller
    needAppBar: false
    focus: true

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 124 + ScreenUtil.h(60)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: root.controller.scrolled(contentY)
        Column {
            id: column
            width: parent.width
            spacing: ScreenUtil.h(12)
            SceneStoryPicture {
                width: parent.width
                link: root.controller.storyBg
                progress: root.controller.scrollProgress
            }
            Item {
                x: ScreenUtil.w(20)
                width: parent.width - 2 * x
                height: introLabel.height
                Text {
                    id: introLabel
                    text: Lang.t("introduction")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(16); font.weight: Font.Bold
                }
                Text {
                    anchors.right: parent.right
                    text: "ID:" + root.controller.sceneID
                    textFormat: Text.PlainText
                    color: ThemManger.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
            }
            Item {
                x: ScreenUtil.w(20)
                width: parent.width - 2 * x
                height: desc.height
                clip: true
                Behavior on height { NumberAnimation { duration: 450 } }
                Text {
                    id: desc
                    objectName: "sceneRolesDesc"
                    width: parent.width - ScreenUtil.w(24)
                    text: root.controller.storyDesc
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: root.controller.isIntroExpanded ? 100000 : 2
                    elide: Text.ElideRight
                    color: ThemManger.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(13)
                }
                Text {
                    objectName: "sceneRolesIntroToggle"
                    anchors { right: parent.right; bottom: parent.bottom }
                    text: root.controller.isIntroExpanded ? "\u25b2" : "\u25bc"
                    color: ThemManger.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                    MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(8); cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.isIntroExpanded = !root.controller.isIntroExpanded }
                }
            }
            Text {
                x: ScreenUtil.w(20)
                text: Lang.t("participating_role")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16); font.weight: Font.Bold
            }
            Repeater {
                model: root.controller.roleRows
                delegate: Rectangle {
                    id: cell
                    required property var modelData
                    required property int index
                    objectName: "sceneRoleCell" + index
                    x: ScreenUtil.w(20)
                    width: column.width - 2 * x
                    height: 50
                    radius: 10
                    color: ThemManger.theme.widgetColor
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.roleItemClick(cell.index) }
                    TNAvatar {
                        id: avatarFrame
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40
                        name: cell.modelData.name
                        link: cell.modelData.picked ? "" : cell.modelData.avatar
                        file: cell.modelData.picked ? cell.modelData.avatar : ""
                    }
                    Text {
                        anchors { left: avatarFrame.right; leftMargin: 10; right: tools.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        text: cell.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: ThemManger.theme.titleTextColor
                        font.pixelSize: ScreenUtil.sp(14)
                    }
                    Row {
                        id: tools
                        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        spacing: 14
                        Text {
                            objectName: "roleDown" + cell.index
                            visible: cell.modelData.down
                            text: "\u25bc"; color: ThemManger.theme.bodyColor; font.pixelSize: 13
                            MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.controller.moveRole(cell.index, 1) }
                        }
                        Text {
                            objectName: "roleUp" + cell.index
                            visible: cell.modelData.up
                            text: "\u25b2"; color: ThemManger.theme.bodyColor; font.pixelSize: 13
                            MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.controller.moveRole(cell.index, -1) }
                        }
                        Rectangle {
                            objectName: "roleRemove" + cell.index
                            width: 20; height: 20; radius: 10
                            color: "transparent"
                            border.width: 1
                            border.color: ThemManger.theme.bodyColor
                            Rectangle { anchors.centerIn: parent; width: 10; height: 2; color: ThemManger.theme.bodyColor }
                            MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.controller.removeRole(cell.index) }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "addRoleCell"
                visible: root.controller.canAdd
                x: ScreenUtil.w(20)
                width: column.width - 2 * x
                height: 50
                radius: 10
                color: ThemManger.theme.widgetColor
                Text {
                    id: plus
                    x: 18
                    anchors.verticalCenter: parent.verticalCenter
                    text: "+"
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: 22
                }
                Text {
                    anchors { left: plus.right; leftMargin: 18; verticalCenter: parent.verticalCenter }
                    text: Lang.t("clickToAddCharacter")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.showAddRoleSheet() }
            }
            Text {
                objectName: "roleCounter"
                anchors.right: parent.right
                anchors.rightMargin: ScreenUtil.w(20)
                text: root.controller.roleCount + "/8"
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }
    SceneStoryHeader {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: root.controller.storyName
        progress: root.controller.scrollProgress
        onBackClicked: Navigator.back()
    }
    TnGradientButton {
        objectName: "sceneRolesCommitButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 }
        title: Lang.t("confirm_setting")
        onTapped: root.controller.commit()
    }
}
