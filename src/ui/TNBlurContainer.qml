pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Talvenor

// Blurs what lies behind it (the page stack under its rectangle) and draws its children on top,
// clipped to rounded corners or an oval. Panels inside the page stack itself, and the software
// renderer, which draws no shader effects, get the children without the blur.
Item {
    id: container
    property real radius: 0
    property real blur: 6
    property bool oval: false
    default property alias content: inner.data

    readonly property Item backdrop: BlurBackdrop.item
    property bool insideBackdrop: false
    readonly property bool shaders: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool blurring: shaders && backdrop !== null && !insideBackdrop && visible && width > 0 && height > 0
    readonly property real cornerRadius: oval ? Math.min(width, height) / 2 : radius
    property rect area: Qt.rect(0, 0, 0, 0)

    function track() {
        if (!blurring)
            return
        const p = container.mapToItem(backdrop, 0, 0)
        if (p.x !== area.x || p.y !== area.y || width !== area.width || height !== area.height)
            area = Qt.rect(p.x, p.y, width, height)
    }
    function findBackdrop() {
        let p = container.parent
        while (p) {
            if (p === backdrop) {
                insideBackdrop = true
                return
            }
            p = p.parent
        }
        insideBackdrop = false
    }
    onBackdropChanged: findBackdrop()
    onBlurringChanged: track()
    Component.onCompleted: findBackdrop()

    Connections {
        target: container.blurring ? container.Window.window : null
        function onAfterAnimating() { container.track() }
    }

    Item {
        id: blurLayer
        anchors.fill: parent
        visible: container.blurring
        layer.enabled: container.blurring && container.cornerRadius > 0
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: blurLayer.width
                height: blurLayer.height
                radius: container.cornerRadius
            }
        }
        ShaderEffectSource {
            id: backdropSource
            anchors.fill: parent
            sourceItem: container.blurring ? container.backdrop : null
            sourceRect: container.area
            live: true
            visible: false
        }
        FastBlur {
            anchors.fill: parent
            source: backdropSource
            radius: container.blur * 4
        }
    }

    Item {
        id: inner
        anchors.fill: parent
        layer.enabled: container.shaders && container.cornerRadius > 0
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: inner.width
                height: inner.height
                radius: container.cornerRadius
            }
        }
    }
}
