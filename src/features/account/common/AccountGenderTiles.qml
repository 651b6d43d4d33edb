pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// The three gender tiles (woman, man, other); the chosen one is drawn in the palette gradient.
Row {
    id: tiles
    property int selected: 2
    property var names: []
    signal chosen(int code)
    spacing: ScreenUtil.w(16)
    Repeater {
        model: ["female", "male", "gender_other"]
        delegate: Column {
            id: tile
            required property string modelData
            required property int index
            spacing: ScreenUtil.h(6)
            Item {
                width: ScreenUtil.w(70); height: width
                Rectangle {
                    anchors.fill: parent
                    radius: ScreenUtil.w(14)
                    color: ThemManger.theme.widgetColor
                }
                GradientBorder {
                    anchors.fill: parent
                    visible: tiles.selected === tile.index
                    radius: ScreenUtil.w(14)
                    borderWidth: 1.5
                }
                GradientIcon {
                    anchors.centerIn: parent
                    width: ScreenUtil.w(34); height: width
                    source: "qrc:/assets/images/" + tile.modelData + ".png"
                    gradient: tiles.selected === tile.index
                    tint: ThemManger.theme.white
                }
                TNTap { onTapped: tiles.chosen(tile.index) }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: tiles.names.length > tile.index ? tiles.names[tile.index] : ""
                color: ThemManger.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }
}
