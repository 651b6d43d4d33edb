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
    readonly property bool editing: controller.listType === "edite"
    pageName: Lang.t("load_save")
    barActions: [
        Text {
            objectName: "archiveBarAction"
            visible: root.controller.hasBarAction
            text: Lang.t(root.editing ? "save" : "edit")
            color: root.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            TapHandler { onTapped: root.controller.toggleEdit() }
        }
    ]

    function half(c: color): color {
        return Qt.rgba(c.r, c.g, c.b, 0.5)
    }
    function dotColor(): color {
        return root.editing ? root.theme.accentColor : root.theme.mainColor
    }

    ListView {
        id: list
        objectName: "archiveList"
        anchors.fill: parent
        anchors.topMargin: ScreenUtil.w(10)
        clip: true
        spacing: ScreenUtil.w(12)
        model: root.controller.archiveItems
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        footer: Item { width: 1; height: ScreenUtil.w(120) }
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property bool chosen: root.controller.selectedIndex === index + 1
            objectName: "archiveRow" + index
            width: list.width
            height: card.height

            Rectangle {
                id: dot
                x: ScreenUtil.w(16)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(8)
                height: width
                radius: width / 2
                color: row.chosen ? root.dotColor() : "transparent"
            }
            Rectangle {
                id: card
                anchors.left: dot.right
                anchors.leftMargin: ScreenUtil.w(10)
                anchors.right: parent.right
                anchors.rightMargin: ScreenUtil.w(16)
                height: texts.implicitHeight + ScreenUtil.w(24)
                radius: ScreenUtil.w(8)
                color: root.theme.widgetColor
                GradientBorder {
                    anchors.fill: parent
                    visible: row.chosen
                    radius: parent.radius
                    borderWidth: ScreenUtil.w(1)
                    startColor: root.editing ? root.half(root.theme.accentColor) : root.half(root.theme.gradientBStart)
                    endColor: root.editing ? root.half(root.theme.accentColor) : root.half(root.theme.gradientBEnd)
                }
                Column {
                    id: texts
                    x: ScreenUtil.w(12)
                    y: ScreenUtil.w(12)
                    width: parent.width - 2 * x
                    spacing: ScreenUtil.w(6)
                    Item {
                        width: parent.width
                        height: title.implicitHeight
                        Text {
                            id: title
                            anchors.left: parent.left
                            anchors.right: date.left
                            anchors.rightMargin: ScreenUtil.w(8)
                            text: "SL-" + row.modelData.index + "  " + row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: root.theme.titleTextColor
                            font.pixelSize: ScreenUtil.sp(15)
                            font.weight: Font.Bold
                        }
                        Text {
                            id: date
                            anchors.right: parent.right
                            anchors.verticalCenter: title.verticalCenter
                            text: row.modelData.dateLast
                            textFormat: Text.PlainText
                            color: root.theme.secondaryTextColor
                            font.pixelSize: ScreenUtil.sp(11)
                        }
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.note
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: root.theme.bodyColor
                        font.pixelSize: ScreenUtil.sp(13)
                    }
                }
            }
            TapHandler { onTapped: root.controller.tapRow(row.index) }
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
            color: root.theme.accentColor
            font.pixelSize: ScreenUtil.sp(16)
            font.weight: Font.Bold
        }
        TapHandler { onTapped: root.controller.deleteSave() }
    }
}
