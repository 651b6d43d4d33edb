import QtQuick
import Talvenor

// A tab whose page is not built yet.
Item {
    id: tab
    property string title
    property url icon

    Column {
        anchors.centerIn: parent
        spacing: ScreenUtil.w(16)
        GradientIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: ScreenUtil.w(64)
            height: ScreenUtil.w(44)
            source: tab.icon
            gradient: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tab.title
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(20)
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Lang.t("page_coming_soon")
            textFormat: Text.PlainText
            color: ThemManger.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(14)
        }
    }
}
