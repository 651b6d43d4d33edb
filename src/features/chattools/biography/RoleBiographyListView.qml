pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The chapters of an official character's biography as tiles: the one the chat follows is
// framed, a locked one is veiled with the level that opens it.
TNBaseGetXView {
    id: root
    required property RoleBiographyListController controller
    readonly property var theme: ThemManger.theme

    ListView {
        id: tiles
        objectName: "biographyList"
        visible: root.controller.loaded
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.rightMargin: ScreenUtil.w(10)
        clip: true
        spacing: ScreenUtil.w(8)
        model: root.controller.stories
        bottomMargin: ScreenUtil.w(150)
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: tile
            required property var modelData
            required property int index
            objectName: "biographyTile_" + index
            width: tiles.width
            height: ScreenUtil.w(92)
            radius: ScreenUtil.w(10)
            color: root.theme.widgetColor
            border.width: tile.modelData.index === root.controller.skin ? ScreenUtil.w(1) : 0
            border.color: root.theme.gradientBEnd
            Column {
                anchors.fill: parent
                anchors.margins: ScreenUtil.w(12)
                spacing: ScreenUtil.w(4)
                Text {
                    width: parent.width
                    text: tile.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: root.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                    font.weight: Font.Medium
                }
                Text {
                    width: parent.width
                    text: tile.modelData.desc
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: root.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
            }
            Rectangle {
                objectName: "biographyLock_" + tile.index
                visible: tile.modelData.locked
                anchors.fill: parent
                radius: parent.radius
                color: Qt.rgba(0, 0, 0, 0.6)
                border.width: ScreenUtil.w(1)
                border.color: root.theme.gradientBStart
                GradientText {
                    objectName: "biographyLockText_" + tile.index
                    anchors.centerIn: parent
                    text: Lang.tf("unlock_at_level", [tile.modelData.limit])
                    font.pixelSize: ScreenUtil.sp(16)
                    font.weight: Font.Bold
                }
            }
            TNTap { onTapped: root.controller.openStory(tile.index) }
        }
    }
}
