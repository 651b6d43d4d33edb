import QtQuick
import Talvenor

// Draws the part of `sourceItem` that lies under this item, blurred with a Gaussian of
// `deviation` (in this item's units) and clipped to corners of `radius`. The area read reaches
// three deviations past each edge (as far as the source goes), so the edges blur like the
// middle. Two passes of our own shader, compiled when the program is built. Draws nothing where shaders are not drawn (the software renderer): `drawn`
// tells.
Item {
    id: blur
    property Item sourceItem: null
    property real deviation: ScreenUtil.w(6)
    property real radius: 0
    // Whether the source changes under a still panel (a page that scrolls); false: read once.
    property bool live: true

    readonly property bool shaders: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool drawn: shaders && sourceItem !== null && visible && width > 0 && height > 0
    readonly property real margin: Math.ceil(deviation * 3)

    // The area read, in the source's coordinates, and this item's place in it.
    property rect area: Qt.rect(0, 0, 0, 0)
    property point origin: Qt.point(0, 0)

    function track() {
        if (!drawn)
            return
        const p = blur.mapToItem(sourceItem, 0, 0)
        const x0 = Math.max(0, Math.floor(p.x - margin))
        const y0 = Math.max(0, Math.floor(p.y - margin))
        const x1 = Math.min(sourceItem.width, Math.ceil(p.x + width + margin))
        const y1 = Math.min(sourceItem.height, Math.ceil(p.y + height + margin))
        if (x0 !== area.x || y0 !== area.y || x1 - x0 !== area.width || y1 - y0 !== area.height)
            area = Qt.rect(x0, y0, Math.max(0, x1 - x0), Math.max(0, y1 - y0))
        if (p.x !== origin.x || p.y !== origin.y)
            origin = Qt.point(p.x, p.y)
    }
    onDrawnChanged: track()
    onWidthChanged: track()
    onHeightChanged: track()
    onMarginChanged: track()
    Component.onCompleted: track()
    // Panels slide and sheets are dragged: follow every frame that moves something.
    Connections {
        target: blur.drawn ? blur.Window.window : null
        function onAfterAnimating() { blur.track() }
    }

    Item {
        id: read
        visible: blur.drawn && blur.area.width > 0 && blur.area.height > 0
        x: blur.area.x - blur.origin.x
        y: blur.area.y - blur.origin.y
        width: blur.area.width
        height: blur.area.height

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            visible: false
            sourceItem: read.visible ? blur.sourceItem : null
            sourceRect: blur.area
            live: blur.live
            smooth: true
        }
        ShaderEffect {
            id: across
            anchors.fill: parent
            property variant source: behind
            property vector2d axis: Qt.vector2d(1 / Math.max(1, width), 0)
            property real deviation: blur.deviation
            property vector2d size: Qt.vector2d(width, height)
            property vector4d clipRect: Qt.vector4d(-1e6, -1e6, 1e6, 1e6)
            property real clipRadius: 0
            fragmentShader: "qrc:/shaders/gaussianblur.frag.qsb"
        }
        ShaderEffectSource {
            id: acrossDone
            anchors.fill: parent
            visible: false
            hideSource: true
            sourceItem: read.visible ? across : null
            smooth: true
        }
        ShaderEffect {
            anchors.fill: parent
            property variant source: acrossDone
            property vector2d axis: Qt.vector2d(0, 1 / Math.max(1, height))
            property real deviation: blur.deviation
            property vector2d size: Qt.vector2d(width, height)
            property vector4d clipRect: Qt.vector4d(blur.origin.x - blur.area.x, blur.origin.y - blur.area.y,
                                                    blur.origin.x - blur.area.x + blur.width,
                                                    blur.origin.y - blur.area.y + blur.height)
            property real clipRadius: Math.min(blur.radius, blur.width / 2, blur.height / 2)
            fragmentShader: "qrc:/shaders/gaussianblur.frag.qsb"
        }
    }
}
