pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Communities

// One member's mute: the time left, lifting it, the preset lengths and a custom length.
TNBaseGetXView {
    id: view
    required property CommunityMutePageController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("setMute")

    function showCustommTimePickerView() { picker.open() }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(16)
            y: ScreenUtil.w(16)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(10)

            Text {
                objectName: "remainingMuteLine"
                visible: view.controller.isMuting
                width: parent.width
                wrapMode: Text.Wrap
                text: Lang.t("remainingMuteTime") + view.controller.remainingText
                textFormat: Text.PlainText
                color: view.theme.accentTextColor
                font.pixelSize: ScreenUtil.sp(14)
            }
            AdminRow {
                objectName: "unmuteRow"
                width: parent.width
                title: Lang.t("unmute")
                arrow: false
                onTapped: view.controller.unmute()
            }
            AdminLabel { text: Lang.t("setDuration") }
            Repeater {
                model: view.controller.optionLabels
                delegate: AdminRow {
                    required property int index
                    required property string modelData
                    objectName: "muteOption_" + index
                    width: column.width
                    title: modelData
                    arrow: false
                    checked: view.controller.selectedOptionIndex === index
                    onTapped: view.controller.selectedOptionClick(index)
                }
            }
            AdminRow {
                objectName: "customSettingRow"
                width: parent.width
                title: Lang.t("customSetting")
                onTapped: view.showCustommTimePickerView()
            }
            Item { width: 1; height: ScreenUtil.w(40) }
            AdminRow {
                objectName: "muteAllTopicsRow"
                width: parent.width
                title: Lang.t("muteAllTopics")
                arrow: false
                // A mute is always set on the whole community.
                TNSwitch { value: true; enabled: false }
            }
        }
    }

    Popup {
        id: picker
        parent: Overlay.overlay
        modal: true
        focus: true
        width: parent ? parent.width : 0
        height: ScreenUtil.w(300)
        y: parent ? parent.height - height : 0
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: {
            years.currentIndex = 0
            days.currentIndex = 0
            hours.currentIndex = 0
            minutes.currentIndex = 0
        }
        background: Rectangle {
            color: view.theme.backgroundColor
            radius: ScreenUtil.w(12)
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        }

        Item {
            id: header
            objectName: "muteTimePicker"
            width: parent.width
            height: ScreenUtil.w(48)
            Text {
                objectName: "pickerClose"
                anchors.left: parent.left
                anchors.leftMargin: ScreenUtil.w(16)
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2715"
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(14)
                TNTap { onTapped: picker.close() }
            }
            Text {
                anchors.centerIn: parent
                text: Lang.t("customSetting")
                textFormat: Text.PlainText
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Medium
            }
            AdminBarAction {
                objectName: "pickerSave"
                anchors.right: parent.right
                anchors.rightMargin: ScreenUtil.w(16)
                anchors.verticalCenter: parent.verticalCenter
                text: Lang.t("save")
                onTapped: {
                    picker.close()
                    view.controller.chooseCustomTime(years.currentIndex, days.currentIndex, hours.currentIndex, minutes.currentIndex)
                }
            }
        }
        Row {
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(16)
            anchors.horizontalCenter: parent.horizontalCenter
            TimeWheel { id: years; objectName: "wheel_years"; model: 10; unit: "year" }
            TimeWheel { id: days; objectName: "wheel_days"; model: 31; unit: "day" }
            TimeWheel { id: hours; objectName: "wheel_hours"; model: 25; unit: "hour" }
            TimeWheel { id: minutes; objectName: "wheel_minutes"; model: 61; unit: "minute" }
        }
    }

    // One column of the custom-time picker: 0 up to its count, with its unit.
    component TimeWheel: Tumbler {
        id: wheel
        property string unit
        width: (picker.width - ScreenUtil.w(32)) / 4
        height: parent ? parent.height : 0
        visibleItemCount: 5
        delegate: Component {
            Text {
                required property int index
                text: index + Lang.t(wheel.unit)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
            }
        }
    }
}
