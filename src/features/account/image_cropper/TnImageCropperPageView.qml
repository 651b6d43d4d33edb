pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Account

// The cropper: reset, ratio, quarter turns and save above the crop area.
TNBaseGetXView {
    id: root
    required property TnImageCropperPageController controller

    Row {
        id: tools
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: ScreenUtil.h(48)
        readonly property int count: root.controller.isAvator ? 4 : 5
        Repeater {
            model: [
                { key: "reset", label: "✕", show: true },
                { key: "ratio", label: "▭", show: !root.controller.isAvator },
                { key: "left", label: "⟲", show: true },
                { key: "right", label: "⟳", show: true },
                { key: "save", label: Lang.t("save"), show: true }
            ]
            delegate: Item {
                id: tool
                required property var modelData
                objectName: "cropperTool_" + modelData.key
                visible: modelData.show
                width: tools.width / tools.count
                height: tools.height
                Text {
                    anchors.centerIn: parent
                    text: tool.modelData.label
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(tool.modelData.key === "save" ? 15 : 20)
                    font.weight: tool.modelData.key === "save" ? Font.Bold : Font.Normal
                }
                TNTap {
                    onTapped: {
                        if (tool.modelData.key === "reset") root.controller.reset()
                        else if (tool.modelData.key === "ratio") ratioDialog.open()
                        else if (tool.modelData.key === "left") root.controller.rotateLeft()
                        else if (tool.modelData.key === "right") root.controller.rotateRight()
                        else root.controller.save()
                    }
                }
            }
        }
    }

    Item {
        id: area
        anchors { left: parent.left; right: parent.right; top: tools.bottom; bottom: parent.bottom; margins: ScreenUtil.w(16) }

        BusyIndicator { anchors.centerIn: parent; running: !root.controller.ready || picture.status === Image.Loading }

        Image {
            id: picture
            anchors.centerIn: parent
            readonly property real scaleFactor: root.controller.imageWidth > 0
                ? Math.min(area.width / root.controller.imageWidth, area.height / root.controller.imageHeight) : 1
            width: root.controller.imageWidth * scaleFactor
            height: root.controller.imageHeight * scaleFactor
            source: root.controller.displayUrl
            cache: false
            fillMode: Image.Stretch
        }

        Item {
            id: frameLayer
            x: picture.x; y: picture.y; width: picture.width; height: picture.height
            readonly property rect r: root.controller.cropRect
            // Darkened outside of the frame.
            Rectangle { color: Qt.rgba(0, 0, 0, 0.54); x: 0; y: 0; width: parent.width; height: frame.y }
            Rectangle { color: Qt.rgba(0, 0, 0, 0.54); x: 0; y: frame.y + frame.height; width: parent.width; height: parent.height - y }
            Rectangle { color: Qt.rgba(0, 0, 0, 0.54); x: 0; y: frame.y; width: frame.x; height: frame.height }
            Rectangle { color: Qt.rgba(0, 0, 0, 0.54); x: frame.x + frame.width; y: frame.y; width: parent.width - x; height: frame.height }

            Rectangle {
                id: frame
                x: frameLayer.r.x * frameLayer.width
                y: frameLayer.r.y * frameLayer.height
                width: frameLayer.r.width * frameLayer.width
                height: frameLayer.r.height * frameLayer.height
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.7)
                border.width: 2
                Repeater {
                    model: 2
                    Rectangle { required property int index; x: frame.width * (index + 1) / 3; width: 1; height: frame.height; color: Qt.rgba(1, 1, 1, 0.7) }
                }
                Repeater {
                    model: 2
                    Rectangle { required property int index; y: frame.height * (index + 1) / 3; height: 1; width: frame.width; color: Qt.rgba(1, 1, 1, 0.7) }
                }
                DragHandler {
                    id: mover
                    target: null
                    property rect start
                    onActiveChanged: if (active) start = root.controller.cropRect
                    onTranslationChanged: {
                        if (!active) return
                        let dx = translation.x / frameLayer.width, dy = translation.y / frameLayer.height
                        dx = Math.max(-start.x, Math.min(dx, 1 - start.x - start.width))
                        dy = Math.max(-start.y, Math.min(dy, 1 - start.y - start.height))
                        root.controller.cropRect = Qt.rect(start.x + dx, start.y + dy, start.width, start.height)
                    }
                }
            }
            // Corner handles resize from the opposite corner, keeping the ratio when one is set.
            Repeater {
                model: 4
                delegate: Rectangle {
                    id: handle
                    required property int index
                    readonly property bool atRight: index === 1 || index === 3
                    readonly property bool atBottom: index >= 2
                    width: ScreenUtil.w(22); height: width; radius: width / 2
                    color: Qt.rgba(1, 1, 1, 0.7)
                    x: frame.x + (atRight ? frame.width : 0) - width / 2
                    y: frame.y + (atBottom ? frame.height : 0) - height / 2
                    DragHandler {
                        target: null
                        property rect start
                        onActiveChanged: if (active) start = root.controller.cropRect
                        onTranslationChanged: {
                            if (!active) return
                            const W = frameLayer.width, H = frameLayer.height
                            // The fixed corner and the room towards the dragged side, in fractions.
                            const fx = handle.atRight ? start.x : start.x + start.width
                            const fy = handle.atBottom ? start.y : start.y + start.height
                            const roomX = handle.atRight ? 1 - fx : fx
                            const roomY = handle.atBottom ? 1 - fy : fy
                            let w = Math.min(roomX, Math.max(0.05, start.width + (handle.atRight ? 1 : -1) * translation.x / W))
                            let h = Math.min(roomY, Math.max(0.05, start.height + (handle.atBottom ? 1 : -1) * translation.y / H))
                            const ratio = root.controller.aspectRatio
                            if (ratio > 0) {
                                h = w * W / ratio / H
                                if (h > roomY) { h = roomY; w = h * H * ratio / W }
                            }
                            root.controller.cropRect = Qt.rect(handle.atRight ? fx : fx - w, handle.atBottom ? fy : fy - h, w, h)
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: ratioDialog
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: Lang.t("select_aspect_ratio")
        width: ScreenUtil.w(260)
        contentItem: Column {
            Repeater {
                model: root.controller.ratioOptions
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: ScreenUtil.w(236)
                    text: modelData
                    onClicked: { root.controller.chooseRatio(index); ratioDialog.close() }
                }
            }
        }
    }
}
