pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Communities

// The mute-all options: a layout without actions; the mute of all members is switched on the
// management panel.
TNBaseGetXView {
    id: view
    required property CommunityMuteAllPageController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("muteAllMembers")

    Column {
        id: column
        x: ScreenUtil.w(16)
        y: ScreenUtil.w(16)
        width: parent.width - 2 * x
        spacing: ScreenUtil.w(10)
        Text {
            text: Lang.t("remainingMuteTime") + "xxxxx"
            textFormat: Text.PlainText
            color: view.theme.accentTextColor
            font.pixelSize: ScreenUtil.sp(14)
        }
        AdminRow { width: parent.width; title: Lang.t("unmute"); arrow: false }
        AdminLabel { text: Lang.t("setDuration") }
        Repeater {
            model: view.controller.optionLabels
            delegate: AdminRow {
                required property string modelData
                width: column.width
                title: modelData
                arrow: false
            }
        }
        AdminRow { width: parent.width; title: Lang.t("customSetting") }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Lang.t("muteAllExceptAdmin")
            textFormat: Text.PlainText
            color: view.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(12)
        }
    }
}
