import QtQuick
import Talvenor

// Everything drawn over the pages, bottom to top: bottom sheets, the dialog, the loading
// overlay, and the file picker. The Escape key is the back key of the overlays.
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

    PickerLayer {}

    Shortcut {
        sequence: "Escape"
        enabled: !TNLoading.showing && (TNDialog.visible || sheetHost.shownCount > 0)
        onActivated: {
            if (TNDialog.visible)
                TNDialog.backPressed()
            else
                sheetHost.closeTop()
        }
    }
}
