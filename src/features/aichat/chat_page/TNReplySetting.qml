pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.AiChat

// The reply order of a scene: which characters reply and in which order. Toggles and drags change
// the open chat at once; "ack" stores the order for this scene and storyline.
Column {
    id: sheet
    required property TnChat2BotController controller
    property int sheetId: 0
    readonly property TnChat2BotViewModel vm: controller.viewModel
    readonly property var theme: ThemManger.theme
    padding: ScreenUtil.w(18)
    spacing: ScreenUtil.w(10)
    readonly property real rowWidth: width - 2 * padding
    readonly property real rowHeight: ScreenUtil.w(50)
    readonly property real rowStep: rowHeight + ScreenUtil.w(8)

    Text {
        text: Lang.t("response sequence")
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18); font.weight: Font.Bold
    }
    Item {
        width: sheet.rowWidth
        height: ScreenUtil.w(18)
        Text { text: Lang.t("switch"); color: sheet.theme.bodyColor; font.pixelSize: ScreenUtil.sp(12) }
        Text { x: ScreenUtil.w(90); text: Lang.t("role"); color: sheet.theme.bodyColor; font.pixelSize: ScreenUtil.sp(12) }
        Text { anchors.right: parent.right; text: Lang.t("long_press_and_drag"); color: sheet.theme.bodyColor; font.pixelSize: ScreenUtil.sp(12) }
    }
    Item {
        id: list
        width: sheet.rowWidth
        height: sheet.vm.sceneRoles.length * sheet.rowStep
        Repeater {
            model: sheet.vm.sceneRoles
            delegate: Rectangle {
                id: roleRow
                required property var modelData
                required property int index
                // Reads the list so the toggle follows every change of it.
                readonly property bool replying: sheet.vm.replyRoles.length >= 0 && sheet.vm.isReplying(modelData.botId)
                objectName: "replyRow_" + modelData.botId
                width: list.width
                height: sheet.rowHeight
                y: handle.drag.active ? y : index * sheet.rowStep
                z: handle.drag.active ? 2 : 1
                radius: ScreenUtil.w(6)
                color: Qt.rgba(sheet.theme.widgetColor.r, sheet.theme.widgetColor.g, sheet.theme.widgetColor.b, 0.8)
                Behavior on y { enabled: !handle.drag.active; NumberAnimation { duration: 200 } }
                Rectangle {
                    objectName: "replyToggle"
                    x: ScreenUtil.w(12)
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenUtil.w(16); height: width; radius: width / 2
                    color: "transparent"; border.color: "white"; border.width: 1.5
                    Rectangle { anchors.centerIn: parent; width: parent.width / 2; height: width; radius: width / 2; color: "white"; visible: roleRow.replying }
                    MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(10); onClicked: sheet.vm.toggleReplyRole(roleRow.modelData.botId) }
                }
                TNAvatar {
                    id: avatar
                    x: ScreenUtil.w(48)
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenUtil.w(36); height: width
                    link: roleRow.modelData.avatar || ""
                    name: roleRow.modelData.name || ""
                }
                Text {
                    x: ScreenUtil.w(90)
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - ScreenUtil.w(50)
                    text: roleRow.modelData.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: sheet.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
                Column {
                    anchors.right: parent.right; anchors.rightMargin: ScreenUtil.w(14)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: ScreenUtil.w(4)
                    Repeater { model: 3; delegate: Rectangle { width: ScreenUtil.w(20); height: ScreenUtil.w(2); color: "white" } }
                }
                MouseArea {
                    id: handle
                    objectName: "dragHandle"
                    anchors.right: parent.right
                    width: ScreenUtil.w(48); height: parent.height
                    drag.target: roleRow
                    drag.axis: Drag.YAxis
                    onReleased: {
                        // The drop position counts the gaps between rows.
                        const drop = Math.max(0, Math.min(sheet.vm.sceneRoles.length,
                                                          Math.round(roleRow.y / sheet.rowStep + (roleRow.y > roleRow.index * sheet.rowStep ? 1 : 0))))
                        roleRow.y = roleRow.index * sheet.rowStep
                        sheet.vm.moveSceneRole(roleRow.index, drop)
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "replyAck"
        width: sheet.rowWidth
        height: ScreenUtil.w(55)
        color: "transparent"
        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.2) }
        Text { anchors.centerIn: parent; text: Lang.t("ack"); color: sheet.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(16) }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                sheet.vm.saveReplyIds()
                TNbottomsheet.dismiss(sheet.sheetId)
            }
        }
    }
}
