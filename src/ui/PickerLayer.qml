import QtQuick
import QtQuick.Dialogs
import Talvenor

// Answers TNPicker's requests with the system's file dialogs: one to open a picture or a video,
// one to save a text file under a name the user may change.
Item {
    id: layer
    property int requestId: 0

    FileDialog {
        id: dialog
        fileMode: FileDialog.OpenFile
        onAccepted: TNPicker.deliver(layer.requestId, dialog.selectedFile)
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
            dialog.nameFilters = kind === TNPicker.Video
                    ? [Lang.t("videoFiles") + " (*.mp4 *.mov *.m4v *.webm *.mkv)"]
                    : [Lang.t("imageFiles") + " (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"]
            dialog.currentFolder = TNPicker.startFolder(kind)
            dialog.open()
        }
    }

    Component.onCompleted: TNPicker.layerAttached()
    Component.onDestruction: TNPicker.layerDetached()
}
