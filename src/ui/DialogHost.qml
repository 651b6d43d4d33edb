import QtQuick
import Talvenor

// Draws the one open TNDialog (DialogPanel.qml). The panel, and with it the dialogs' own pieces,
// is loaded when the first dialog opens, not at the start.
Item {
    id: host
    visible: TNDialog.visible

    Loader {
        id: panel
        anchors.fill: parent
        active: false
        source: "DialogPanel.qml"
        Connections {
            target: TNDialog
            enabled: !panel.active
            function onChanged() { if (TNDialog.visible) panel.active = true }
        }
        Component.onCompleted: if (TNDialog.visible) panel.active = true
    }
}
