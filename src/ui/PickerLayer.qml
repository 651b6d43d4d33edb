import QtQuick
import QtQuick.Dialogs
import Talvenor

// Answers TNPicker's requests with file dialogs: one to open a picture or a video (the desktop's
// own dialog where it offers one, else the program's picker that fits the window), one to save a
// text file under a name the user may change.
Item {
    id: layer
    property int requestId: 0

    FileDialog {
        id: dialog
        fileMode: FileDialog.OpenFile
        onAccepted: TNPicker.deliver(layer.requestId, dialog.selectedFile)
        onRejected: TNPicker.deliver(layer.requestId, "")
    }

    PicturePicker {
        id: ownPicker
        onAccepted: (file) => TNPicker.deliver(layer.requestId, file)
        onRejected: TNPicker.deliver(layer.requestId, "")
    }

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        defaultSuffix: "txt"
        nameFilters: [Lang.t("textFiles") + " (*.txt)"]
        onAccepted: TNPicker.deliver(layer.requestId, saveDialog.selectedFile)
        onRejected: TNPicker.deliver(layer.requestId, "")
    }

    Connections {
        target: TNPicker
        function onPickRequested(requestId, kind, fromCamera) {
            layer.requestId = requestId
            if (kind === TNPicker.SaveText) {
                saveDialog.currentFolder = TNPicker.startFolder(kind)
                saveDialog.selectedFile = saveDialog.currentFolder + "/" + TNPicker.suggestedName()
                saveDialog.open()
                return
            }
            const patterns = kind === TNPicker.Video ? ["*.mp4", "*.mov", "*.m4v", "*.webm", "*.mkv"]
                                                     : ["*.png", "*.jpg", "*.jpeg", "*.webp", "*.gif", "*.bmp"]
            const label = Lang.t(kind === TNPicker.Video ? "videoFiles" : "imageFiles")
            if (!TNPicker.desktopDialogs()) {
                ownPicker.openIn(TNPicker.startFolder(kind), patterns, label)
                return
            }
            dialog.nameFilters = [label + " (" + patterns.join(" ") + ")"]
            dialog.currentFolder = TNPicker.startFolder(kind)
            dialog.open()
        }
    }

    Component.onCompleted: TNPicker.layerAttached()
    Component.onDestruction: TNPicker.layerDetached()
}
