import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Account

// One picture full screen; a network picture becomes zoomable shortly after opening.
TNBaseGetXView {
    id: root
    required property ImagePreviewController controller
    backIconClick: function() { root.controller.backIconClick() }
    barActions: [
        Text {
            text: Lang.t("save_picture")
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            TNTap { onTapped: root.controller.saveImage() }
        }
    ]

    // A web picture comes through the one picture path (its size, pixel and time caps), never
    // straight from its address.
    TNNetworkImage {
        id: fetched
        link: root.controller.isNetwork ? String(root.controller.source) : ""
    }

    Flickable {
        id: zoomView
        anchors.fill: parent
        visible: root.controller.isNetwork
        opacity: root.controller.zoomed ? 1 : 0
        contentWidth: Math.max(width, zoomImage.width * zoomImage.scale)
        contentHeight: Math.max(height, zoomImage.height * zoomImage.scale)
        clip: true
        Rectangle { anchors.fill: parent; color: ThemManger.theme.backgroundColor }
        Image {
            id: zoomImage
            width: zoomView.width
            height: zoomView.height
            anchors.centerIn: parent
            fillMode: Image.PreserveAspectFit
            source: root.controller.isNetwork ? fetched.source : ""
            asynchronous: true
            scale: root.controller.zoomScale
        }
        PinchHandler {
            id: pinch
            target: null
            property real startScale: 1
            onActiveChanged: if (active) startScale = root.controller.zoomScale
            onActiveScaleChanged: if (active) root.controller.zoomScale = startScale * activeScale
        }
        TNTap { enabled: root.controller.zoomed; onPressedChanged: if (pressed) root.controller.zoomed = false }
    }

    // The wheel and Ctrl+plus / Ctrl+minus zoom, Ctrl+0 goes back to the whole picture.
    WheelHandler {
        objectName: "previewWheel"
        enabled: root.controller.isNetwork
        acceptedModifiers: Qt.NoModifier | Qt.ControlModifier
        onWheel: (event) => {
            if (event.angleDelta.y > 0)
                root.controller.zoomIn()
            else if (event.angleDelta.y < 0)
                root.controller.zoomOut()
        }
    }
    Shortcut { sequences: ["Ctrl++", "Ctrl+="]; enabled: root.visible; onActivated: root.controller.zoomIn() }
    Shortcut { sequence: "Ctrl+-"; enabled: root.visible; onActivated: root.controller.zoomOut() }
    Shortcut { sequence: "Ctrl+0"; enabled: root.visible; onActivated: root.controller.resetZoom() }

    Image {
        anchors.centerIn: parent
        width: parent.width
        visible: !root.controller.zoomed
        fillMode: Image.PreserveAspectFit
        source: root.controller.isNetwork ? fetched.source : root.controller.source
        asynchronous: true
    }
}
