pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Talvenor
import Talvenor.Builder

// The user's own roles; a tap shows the role's storylines, and a tap on one of them adds the role
// as it is in that storyline.
TNBaseGetXView {
    id: root
    objectName: "createSceneSlSlecteroleView"
    required property CreateSceneSlSlecteroleController controller
    pageName: root.controller.choosingStoryline ? root.controller.chosenRoleName : Lang.t("add_from_existing_role_list")
    backIconClick: function() { Navigator.systemBack() }
    focus: true

    ListView {
        id: list
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(16)
        spacing: ScreenUtil.h(10)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        model: root.controller.choosingStoryline ? root.controller.storylines : root.controller.roles
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: (root.controller.choosingStoryline ? "pickStoryline" : "pickRole") + index
            width: list.width
            height: 66
            radius: 10
            color: ThemManger.theme.widgetColor
            Item {
                id: avatar
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 52; height: 52
                layer.enabled: true
                layer.effect: OpacityMask { maskSource: Rectangle { width: 52; height: 52; radius: 26 } }
                Rectangle { anchors.fill: parent; color: ThemManger.theme.backgroundColor }
                TNImage {
                    anchors.fill: parent
                    link: root.controller.choosingStoryline ? (row.modelData.Bg ?? "") : (row.modelData.Avator ?? "")
                }
            }
            Column {
                anchors { left: avatar.right; leftMargin: 10; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                spacing: 4
                Text {
                    width: parent.width
                    text: root.controller.choosingStoryline ? "SL-" + row.modelData.Index + "  " + (row.modelData.Name ?? "")
                                                           : "#" + row.modelData.Bot_ID + "  " + (row.modelData.Name ?? "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(14); font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    text: row.modelData.Desc ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: ThemManger.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.controller.choosingStoryline ? root.controller.chooseStoryline(row.index) : root.controller.chooseRole(row.index)
            }
        }
    }
    EmptyView {
        anchors.centerIn: parent
        visible: list.count === 0 && root.controller.placeHoldType !== CommonPlaceHoldType.Initial
    }
}
