pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The settings of one chat: the other side's card, then the rows that fit the chat and the user
// (the controller's `rows`, top to bottom).
TNBaseGetXView {
    id: root
    required property ChatSettingController controller
    pageName: Lang.t("chat_settings")

    Flickable {
        id: list
        objectName: "chatSettingList"
        anchors.fill: parent
        clip: true
        contentHeight: rows.implicitHeight + ScreenUtil.w(60)
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: rows
            width: list.width
            spacing: ScreenUtil.w(10)
            Repeater {
                model: root.controller.rows
                delegate: ChatSettingRow {
                    required property string modelData
                    width: rows.width
                    controller: root.controller
                    key: modelData
                }
            }
        }
    }
}
