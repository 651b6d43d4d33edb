pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.AiChat

// The grid of chat tools under the input bar.
Item {
    id: pannel
    required property TnChat2BotController controller

    Grid {
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(12)
        columns: 3
        rowSpacing: ScreenUtil.h(12)
        Repeater {
            model: pannel.controller.panelItems
            delegate: Item {
                id: item
                required property var modelData
                objectName: "panelItem_" + modelData.id
                width: (pannel.width - ScreenUtil.w(24)) / 3
                height: ScreenUtil.h(88)
                Column {
                    anchors.centerIn: parent
                    spacing: ScreenUtil.h(6)
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: ScreenUtil.w(52); height: width; radius: ScreenUtil.w(14)
                        color: Qt.rgba(1, 1, 1, 0.12)
                        Image {
                    sourceSize.width: 96; sourceSize.height: 96
                    fillMode: Image.PreserveAspectFit
                            anchors.centerIn: parent
                            width: ScreenUtil.w(26); height: width
                            source: item.modelData.icon
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Lang.t(item.modelData.title)
                        color: "white"; font.pixelSize: ScreenUtil.sp(11)
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: pannel.controller.runPanelItem(item.modelData.id) }
            }
        }
    }
}
