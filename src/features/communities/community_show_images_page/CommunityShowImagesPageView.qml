pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Communities

// The pictures of a chat full screen: swipe (or Left and Right) between them, the wheel and
// Ctrl+plus / Ctrl+minus zoom the one on screen, "save_picture" saves it.
TNBaseGetXView {
    id: view
    required property CommunityShowImagesPageController controller
    readonly property var theme: ThemManger.theme
    barActions: [
        Text {
            objectName: "savePictureAction"
            text: Lang.t("save_picture")
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.saveImage() }
        }
    ]

    ListView {
        id: pager
        objectName: "picturePager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.DragOverBounds
        highlightMoveDuration: 250
        clip: true
        focus: true
        interactive: view.controller.zoomScale <= 1.0
        model: view.controller.sources
        Component.onCompleted: positionViewAtIndex(view.controller.initialIndex, ListView.Beginning)
        currentIndex: view.controller.initialIndex
        onCurrentIndexChanged: view.controller.pageChange(currentIndex)

        delegate: Item {
            id: page
            required property string modelData
            required property int index
            readonly property bool onScreen: ListView.isCurrentItem
            // A web picture comes through the one picture path (its size, pixel and time caps),
            // never straight from its address; a local file is shown as it is.
            readonly property bool remote: modelData !== "" && !modelData.startsWith("file:")
            objectName: "picturePage_" + index
            TNNetworkImage {
                id: fetched
                link: page.remote ? page.modelData : ""
            }
            width: pager.width
            height: pager.height
            Rectangle { anchors.fill: parent; color: view.theme.backgroundColor }
            Flickable {
                id: zoomArea
                anchors.fill: parent
                contentWidth: Math.max(width, picture.paintedWidth * picture.scale)
                contentHeight: Math.max(height, picture.paintedHeight * picture.scale)
                interactive: page.onScreen && view.controller.zoomScale > 1.0
                clip: true
                Image {
                    id: picture
                    objectName: "pictureImage_" + page.index
                    width: zoomArea.width
                    height: zoomArea.height
                    anchors.centerIn: parent
                    fillMode: Image.PreserveAspectFit
                    source: page.remote ? fetched.source : page.modelData
                    asynchronous: true
                    scale: page.onScreen ? view.controller.zoomScale : 1.0
                    // The wheel zooms (it reaches the picture before the pager).
                    WheelHandler {
                        onWheel: (event) => {
                            if (event.angleDelta.y > 0)
                                view.controller.zoomIn()
                            else if (event.angleDelta.y < 0)
                                view.controller.zoomOut()
                        }
                    }
                }
            }
            // Loading: a ring that fills with the bytes received.
            Canvas {
                id: ring
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: picture.status === Image.Loading || fetched.status === TNNetworkImage.Loading
                property real progress: page.remote && fetched.status === TNNetworkImage.Loading ? 0.25 : picture.progress
                onProgressChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 2
                    ctx.strokeStyle = view.theme.secondaryTextColor
                    ctx.beginPath()
                    ctx.arc(10, 10, 8, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.max(0, Math.min(1, progress)))
                    ctx.stroke()
                }
            }
            // A picture that cannot be shown says so; the viewer stays open.
            Text {
                objectName: "pictureError_" + page.index
                anchors.centerIn: parent
                visible: page.modelData === "" || picture.status === Image.Error || fetched.status === TNNetworkImage.Error
                text: "\u26A0"
                color: view.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(28)
            }
        }
    }

    PinchHandler {
        target: null
        property real startScale: 1
        onActiveChanged: if (active) startScale = view.controller.zoomScale
        onActiveScaleChanged: if (active) view.controller.zoomScale = startScale * activeScale
    }
    Shortcut { sequences: ["Ctrl++", "Ctrl+="]; enabled: view.visible; onActivated: view.controller.zoomIn() }
    Shortcut { sequence: "Ctrl+-"; enabled: view.visible; onActivated: view.controller.zoomOut() }
    Shortcut { sequence: "Ctrl+0"; enabled: view.visible; onActivated: view.controller.resetZoom() }
    Shortcut { sequence: "Left"; enabled: view.visible; onActivated: pager.decrementCurrentIndex() }
    Shortcut { sequence: "Right"; enabled: view.visible; onActivated: pager.incrementCurrentIndex() }
}
