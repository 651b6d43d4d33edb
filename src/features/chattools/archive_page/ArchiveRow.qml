import QtQuick
import Talvenor
import Talvenor.ChatTools

// One save slot of the list: a dot beside a card with "SL-" and the storyline, the time of the
// last write and the note. The chosen row shows the dot and a border in the mode's colours.
Item {
    id: row
    required property var modelData
    required property int index
    required property TnArchivePageController controller
    readonly property var theme: ThemManger.theme
    readonly property bool editing: controller.listType === "edite"
    readonly property bool chosen: controller.selectedIndex === index + 1
    objectName: "archiveRow" + index
    height: card.height

    function half(c: color): color {
        return Qt.rgba(c.r, c.g, c.b, 0.5)
    }

    Rectangle {
        id: dot
        x: ScreenUtil.w(16)
        anchors.verticalCenter: parent.verticalCenter
        width: ScreenUtil.w(8)
        height: width
        radius: width / 2
        color: row.chosen ? (row.editing ? row.theme.accentColor : row.theme.mainColor) : "transparent"
    }
    Rectangle {
        id: card
        anchors.left: dot.right
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(16)
        height: texts.implicitHeight + ScreenUtil.w(24)
        radius: ScreenUtil.w(8)
        color: row.theme.widgetColor
        GradientBorder {
            anchors.fill: parent
            visible: row.chosen
            radius: parent.radius
            borderWidth: ScreenUtil.w(1)
            startColor: row.half(row.editing ? row.theme.accentColor : row.theme.gradientBStart)
            endColor: row.half(row.editing ? row.theme.accentColor : row.theme.gradientBEnd)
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
                    color: row.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                    font.weight: Font.Bold
                }
                Text {
                    id: date
                    anchors.right: parent.right
                    anchors.verticalCenter: title.verticalCenter
                    text: row.modelData.dateLast
                    textFormat: Text.PlainText
                    color: row.theme.secondaryTextColor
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
                color: row.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(13)
            }
        }
    }
    TNTap { onTapped: row.controller.tapRow(row.index) }
}
