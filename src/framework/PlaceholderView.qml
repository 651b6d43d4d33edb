import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// Stands in for a screen that is not built yet: names the route and shows its arguments.
TNBaseGetXView {
    id: view
    required property string routeName
    required property var routeArguments
    pageName: routeName

    Column {
        anchors.centerIn: parent
        width: parent.width - ScreenUtil.w(48)
        spacing: ScreenUtil.h(12)

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.routeName
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(18)
            font.weight: Font.Bold
            wrapMode: Text.WrapAnywhere
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Lang.t("page_coming_soon")
            textFormat: Text.PlainText
            color: ThemManger.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(14)
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text.length > 0
            text: view.routeArguments === undefined || view.routeArguments === null ? "" : JSON.stringify(view.routeArguments, null, 1)
            textFormat: Text.PlainText
            color: ThemManger.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(12)
            wrapMode: Text.WrapAnywhere
        }
    }
}
