import QtQuick
import Talvenor

// Everything drawn over the pages, bottom to top: bottom sheets, the dialog, the loading
// overlay, and the file picker. Esc and Alt+Left are the back key: they close the top layer
// first (an open pop-up menu or picker, then the dialog, then the top sheet), otherwise they go
// back a page (the page may take the request over).
Item {
    id: host
    // The page stack that the frosted panels blur.
    property Item backdrop: null
    onBackdropChanged: BlurBackdrop.item = backdrop
    Component.onCompleted: BlurBackdrop.item = backdrop

    SheetHost {
        id: sheetHost
        objectName: "sheetHost"
        anchors.fill: parent
    }

    DialogHost {
        id: dialogHost
        objectName: "dialogHost"
        anchors.fill: parent
    }

    LoadingOverlay {
        objectName: "loadingOverlay"
        anchors.fill: parent
    }

    // The file dialog and its module load after the window's first frame, off the start.
    Loader {
        id: pickerLayer
        active: false
        asynchronous: true
        source: "PickerLayer.qml"
        Connections {
            target: host.Window.window
            enabled: !pickerLayer.active
            function onFrameSwapped() { pickerLayer.active = true }
        }
    }

    Shortcut {
        objectName: "backShortcut"
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: !TNLoading.showing
        onActivated: {
            if (TNKeyScope.closeTopPopup(host))
                return
            if (TNDialog.visible)
                TNDialog.backPressed()
            else if (!sheetHost.closeTop())
                Navigator.systemBack()
        }
    }

    // One refresh key for the window: it refreshes the list the user sees.
    Shortcut {
        objectName: "refreshShortcut"
        // StandardKey is an enum QtQuick provides; the 6.4 linter does not know it.
        // qmllint disable unqualified
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        // qmllint enable unqualified
        enabled: !TNLoading.showing && !TNDialog.visible
        onActivated: TNKeyScope.refreshShown()
    }
}
