pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// A pop-up menu that opens just below an anchor item (labels are keys or texts, shown translated); chosen(value) when an item is picked,
// dismissed() when closed without a choice.
Menu {
    id: menu
    property var values: []
    property var labels: []
    property real itemHeight: 50
    property var resultCallback: null
    property bool picked: false
    signal chosen(string value)
    signal dismissed()
    readonly property var theme: ThemManger.theme

    // Opens below `anchorItem`; `callback(value)` gets the chosen value, or undefined.
    function showBelow(anchorItem, values, labels, callback, itemHeight) {
        menu.values = values
        menu.labels = labels
        menu.resultCallback = callback || null
        menu.itemHeight = itemHeight || 50
        menu.picked = false
        menu.parent = anchorItem
        menu.x = 0
        menu.y = anchorItem.height
        menu.open()
    }

    background: Rectangle {
        implicitWidth: ScreenUtil.w(160)
        color: menu.theme.backgroundColor
        radius: 4
    }

    Instantiator {
        model: menu.labels.length
        delegate: MenuItem {
            id: entry
            required property int index
            height: menu ? menu.itemHeight : 50
            contentItem: Text {
                text: Lang.t(menu.labels[entry.index])
                textFormat: Text.PlainText
                color: menu.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(14)
                font.weight: Font.Medium
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                color: entry.highlighted
                       ? Qt.rgba(menu.theme.titleTextColor.r, menu.theme.titleTextColor.g, menu.theme.titleTextColor.b, 0.12)
                       : "transparent"
            }
            onTriggered: {
                menu.picked = true
                const value = menu.values[index]
                menu.chosen(value)
                if (menu.resultCallback)
                    menu.resultCallback(value)
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }

    onClosed: {
        if (!picked) {
            dismissed()
            if (menu.resultCallback)
                menu.resultCallback.call(menu, undefined)
        }
    }
}
