pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Builder

// The user's own roles under two headings: as roles with their publish state, and as scene
// character cards. Nothing here reacts to a tap.
TNBaseGetXView {
    id: root
    objectName: "createRoleSlSelecteSlView"
    required property CreateRoleSlSelecteSlController controller
    pageName: Lang.t("selectStoryline")
    readonly property var theme: ThemManger.theme

    EmptyView {
        objectName: "emptyView"
        visible: root.controller.placeHoldType === CommonPlaceHoldType.Nothing
        anchors.left: parent.left
        anchors.right: parent.right
        y: ScreenUtil.w(150)
    }

    component SectionHeader: Item {
        property alias text: label.text
        width: parent ? parent.width : 0
        height: ScreenUtil.w(38)
        Text {
            id: label
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(4)
            textFormat: Text.PlainText
            color: root.theme.bodyColor
            font: TNFont.st3
        }
    }

    Flickable {
        id: scroller
        objectName: "ownRolesScroll"
        visible: root.controller.placeHoldType !== CommonPlaceHoldType.Nothing
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.rightMargin: ScreenUtil.w(10)
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            width: scroller.width
            SectionHeader { text: Lang.t("role_list") }
            Repeater {
                model: root.controller.ownRoles.rows
                delegate: BuilderRoleCell {
                    required property var row
                    objectName: "ownRole_" + (row.Bot_ID || "")
                    width: column.width
                    avatar: row.Avator || ""
                    roleId: row.Bot_ID || ""
                    name: row.Name || ""
                    desc: row.Desc || ""
                    publicState: row.Public === undefined ? "0" : String(row.Public)
                    showPublicState: true
                }
            }
            SectionHeader { text: Lang.t("sceneCharacterCard") }
            Repeater {
                model: root.controller.ownRoles.rows
                delegate: BuilderRoleCell {
                    required property var row
                    width: column.width
                    avatar: row.Avator || ""
                    roleId: row.Bot_ID || ""
                    name: row.Name || ""
                    desc: row.Desc || ""
                    publicState: "0"
                    showPublicState: true
                }
            }
            Item { width: 1; height: ScreenUtil.w(30) }
        }
    }
}
