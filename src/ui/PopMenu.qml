pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The shared pop-up menu built from lists: it opens just below an anchor item (labels are keys or
// texts, shown translated); chosen(value) when an item is picked, dismissed() when closed without
// a choice.
TNMenu {
    id: menu
    property var values: []
    property var labels: []
    property real itemHeight: 50
    property var resultCallback: null
    property bool picked: false
    signal chosen(string value)
    signal dismissed()

    // Opens below `anchorItem`; `callback(value)` gets the chosen value, or undefined.
    function showBelow(anchorItem, values, labels, callback, itemHeight) {
        menu.values = values
        menu.labels = labels
        menu.resultCallback = callback || null
        menu.itemHeight = itemHeight || 50
        menu.picked = false
        menu.openBelow(anchorItem)
    }

    Instantiator {
        model: menu.labels.length
        delegate: TNMenuItem {
            id: entry
            required property int index
            implicitHeight: menu ? menu.itemHeight : 50
            text: Lang.t(menu.labels[entry.index])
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
