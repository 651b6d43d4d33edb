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
            TapHandler { onTapped: root.controller.saveImage() }
        }
    ]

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
            source: root.controller.isNetwork ? root.controller.source : ""
            asynchronous: true
        }
        PinchHandler { target: zoomImage; minimumScale: 1; maximumScale: 4 }
        TapHandler { enabled: root.controller.zoomed; onPressedChanged: if (pressed) root.controller.zoomed = false }
    }

    Image {
        anchors.centerIn: parent
        width: parent.width
        visible: !root.controller.zoomed
        fillMode: Image.PreserveAspectFit
        source: root.controller.source
        asynchronous: true
    }
}
