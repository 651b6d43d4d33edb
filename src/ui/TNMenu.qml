import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The one pop-up menu of the program, drawn in the palette (the stock menu is white whatever the
// palette), opened just below the element it belongs to and kept inside the window. Its entries
// are TNMenuItem; PopMenu builds them from lists of values and labels.
Menu {
    id: menu
    readonly property var theme: ThemManger.theme
    // Never closer than this to the window's edges: a menu near an edge is pushed back inside.
    margins: ScreenUtil.w(8)
    padding: ScreenUtil.w(4)
    // As wide as its widest entry (so no label is cut), within the window.
    readonly property real widestEntry: {
        let widest = 0
        for (let i = 0; i < menu.count; ++i) {
            const entry = menu.itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }
    width: Math.min(ScreenUtil.w(375) - 2 * margins,
                    Math.max(ScreenUtil.w(140), widestEntry + leftPadding + rightPadding))
    background: Rectangle {
        implicitWidth: ScreenUtil.w(140)
        color: menu.theme.backgroundColor
        border.width: 1
        border.color: Qt.rgba(menu.theme.titleTextColor.r, menu.theme.titleTextColor.g, menu.theme.titleTextColor.b, 0.15)
        radius: 6
    }

    // Opens with its top-left corner at the bottom-left corner of `anchorItem`.
    function openBelow(anchorItem) {
        menu.popup(anchorItem, 0, anchorItem.height)
    }
}
