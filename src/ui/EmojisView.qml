pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The emoji panel: a row of group tabs and one page per group, an 8-column grid whose cells hand
// the tapped emoji to TNEmojisUtil.
Item {
    id: panel
    readonly property var theme: ThemManger.theme
    implicitHeight: ScreenUtil.w(250)
    height: Math.min(implicitHeight, ScreenUtil.w(250))
    Component.onCompleted: TNEmojisUtil.init()

    // Taps on the background stop here.
    MouseArea { anchors.fill: parent }

    Column {
        anchors.fill: parent
        Item { width: 1; height: ScreenUtil.w(4) }
        ListView {
            id: tabs
            width: parent.width
            height: ScreenUtil.w(35)
            orientation: ListView.Horizontal
            model: TNEmojisUtil.groupCount
            delegate: Item {
                width: ScreenUtil.w(20) + icon.width
                height: tabs.height
                Text {
                    id: icon
                    anchors.centerIn: parent
                    text: "\u263A"
                    textFormat: Text.PlainText
                    color: panel.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(20)
                }
            }
        }
        SwipeView {
            id: pages
            width: parent.width
            height: panel.height - ScreenUtil.w(39)
            clip: true
            Repeater {
                model: TNEmojisUtil.groupCount
                GridView {
                    id: grid
                    objectName: "emojiGrid"
                    clip: true
                    leftMargin: ScreenUtil.w(10)
                    rightMargin: ScreenUtil.w(10)
                    readonly property real cell: (width - ScreenUtil.w(20)) / 8
                    cellWidth: cell
                    cellHeight: cell
                    model: TNEmojisUtil.items
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: Item {
                        id: emoji
                        required property string modelData
                        width: grid.cell
                        height: grid.cell
                        Text {
                            anchors.centerIn: parent
                            text: emoji.modelData
                            textFormat: Text.PlainText
                            color: panel.theme.titleTextColor
                            font.pixelSize: Math.min(ScreenUtil.sp(30), grid.cell - 8)
                        }
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: 4
                            onClicked: TNEmojisUtil.emojiItemClick(emoji.modelData)
                        }
                    }
                }
            }
        }
    }
}
