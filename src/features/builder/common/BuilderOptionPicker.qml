pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor

// A single-column wheel of options with a title, "cancel" and "ack"; the wheel also turns with
// the mouse wheel and the arrow keys.
Popup {
    id: picker
    property string title
    property var items: []
    property int preselected: -1
    signal confirmed(int position)

    width: parent ? parent.width : 0
    height: ScreenUtil.h(300)
    y: parent ? parent.height - height : 0
    modal: true
    focus: true
    padding: 0
    onOpened: {
        wheel.currentIndex = Math.max(0, picker.preselected)
        wheel.forceActiveFocus()
    }
    background: Rectangle { color: ThemManger.theme.backgroundColor; radius: ScreenUtil.w(16) }
    // The content is laid out by ids, so it is made at once rather than deferred.
    contentItem: Item { // qmllint disable deferred-property-id
        Item {
            id: bar
            width: parent.width; height: ScreenUtil.h(52)
            Text {
                anchors { left: parent.left; leftMargin: ScreenUtil.w(20); verticalCenter: parent.verticalCenter }
                text: Lang.t("cancel"); textFormat: Text.PlainText
                color: ThemManger.theme.bodyColor; font.pixelSize: ScreenUtil.sp(15)
                MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(8); onClicked: picker.close() }
            }
            Text {
                anchors.centerIn: parent
                text: picker.title; textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(17); font.weight: Font.Bold
            }
            Text {
                objectName: "pickerAck"
                anchors { right: parent.right; rightMargin: ScreenUtil.w(20); verticalCenter: parent.verticalCenter }
                text: Lang.t("ack"); textFormat: Text.PlainText
                color: ThemManger.theme.accentTextColor; font.pixelSize: ScreenUtil.sp(15); font.weight: Font.Bold
                MouseArea {
                    anchors.fill: parent; anchors.margins: -ScreenUtil.w(8)
                    onClicked: { picker.confirmed(wheel.currentIndex); picker.close() }
                }
            }
        }
        Tumbler {
            id: wheel
            objectName: "pickerWheel"
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            model: picker.items
            visibleItemCount: 5
            wrap: false
            Keys.onReturnPressed: { picker.confirmed(wheel.currentIndex); picker.close() }
            Keys.onUpPressed: wheel.currentIndex = Math.max(0, wheel.currentIndex - 1)
            Keys.onDownPressed: wheel.currentIndex = Math.min(wheel.count - 1, wheel.currentIndex + 1)
            WheelHandler {
                onWheel: (event) => {
                    const step = event.angleDelta.y > 0 ? -1 : 1
                    wheel.currentIndex = Math.max(0, Math.min(wheel.count - 1, wheel.currentIndex + step))
                }
            }
            delegate: Text {
                required property var modelData
                required property int index
                text: modelData
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: ThemManger.theme.titleTextColor
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
                font.pixelSize: ScreenUtil.sp(17)
            }
        }
    }
}
