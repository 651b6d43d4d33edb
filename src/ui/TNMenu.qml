import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// A pop-up menu in the palette's colours (the stock menu is white whatever the palette). Its
// entries are TNMenuItem.
Menu {
    id: menu
    readonly property var theme: ThemManger.theme
    background: Rectangle {
        implicitWidth: ScreenUtil.w(140)
        color: menu.theme.backgroundColor
        border.width: 1
        border.color: Qt.rgba(menu.theme.titleTextColor.r, menu.theme.titleTextColor.g, menu.theme.titleTextColor.b, 0.15)
        radius: 6
    }
}
