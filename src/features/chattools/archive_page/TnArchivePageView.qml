pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The save slots of the chat: each row a dot beside a card; the chosen row (edit mode) is
// highlighted in the mode's colours; the delete bar floats over the list in edit mode.
TNBaseGetXView {
    id: root
    required property TnArchivePageController controller
    readonly property var theme: ThemManger.theme
    // Esc leaves the page as the back button does (unsaved edits are dropped).
    Keys.onEscapePressed: (event) => { event.accepted = true; Navigator.back() }
    readonly property bool editing: controller.listType === "edite"
    pageName: Lang.t("load_save")
    barActions: [
        Text {
            objectName: "archiveBarAction"
            visible: root.controller.hasBarAction
            text: Lang.t(root.editing ? "save" : "edit")
            color: root.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            TNTap { onTapped: root.controller.toggleEdit() }
        }
    ]

    // At most a few dozen slots: a column of rows in a scrolling view.
    Flickable {
        id: list
        objectName: "archiveList"
        anchors.fill: parent
        anchors.topMargin: ScreenUtil.w(10)
        clip: true
        contentHeight: rows.implicitHeight + ScreenUtil.w(120)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: rows
            width: list.width
            spacing: ScreenUtil.w(12)
            Repeater {
                model: root.controller.archiveItems
                delegate: ArchiveRow {
                    width: rows.width
                    controller: root.controller
                }
            }
        }
    }

    Rectangle {
        id: deleteBar
        objectName: "archiveDeleteBar"
        visible: root.editing
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(40)
        width: ScreenUtil.w(300)
        height: ScreenUtil.w(48)
        radius: ScreenUtil.w(8)
        color: root.theme.widgetColor
        border.width: ScreenUtil.w(1)
        border.color: root.theme.accentColor
        Text {
            anchors.centerIn: parent
            text: Lang.t("delete_save")
            color: root.theme.accentTextColor
            font.pixelSize: ScreenUtil.sp(16)
            font.weight: Font.Bold
        }
        TNTap { onTapped: root.controller.deleteSave() }
    }
}
