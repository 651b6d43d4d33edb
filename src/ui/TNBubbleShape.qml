import QtQuick
import QtQuick.Shapes
import Talvenor

// A speech bubble: a rounded rectangle whose bottom corner on the speaker's side has its own
// radius (square at 0) and whose opposite bottom corner has another. With `backdrop` set (a
// texture of what lies behind the bubbles, blurred once for all of them, covering
// `backdropItem`), the bubble shows its part of that texture under its colour; without it, or
// where shaders are not drawn, the colour alone.
Item {
    id: bubble
    property color color: "transparent"
    property real radius: 0
    // The bottom corner on the speaker's side, and the one opposite.
    property real tailRadius: 0
    property real farRadius: radius
    // The speaker is on the right (the user's own messages).
    property bool tailOnRight: false
    property color borderColor: "transparent"
    property real borderWidth: 0

    property Item backdrop: null
    property Item backdropItem: null

    readonly property bool shaders: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    // Asked to lie on the blurred backdrop; drawn so only where shaders are.
    readonly property bool blurRequested: backdrop !== null && backdropItem !== null
    readonly property bool blurred: blurRequested && shaders && visible && width > 0 && height > 0

    readonly property real bottomLeft: tailOnRight ? farRadius : tailRadius
    readonly property real bottomRight: tailOnRight ? tailRadius : farRadius

    // Where the bubble lies in the backdrop, in texture coordinates.
    property rect area: Qt.rect(0, 0, 1, 1)
    function track() {
        if (!blurred)
            return
        const w = Math.max(1, backdropItem.width), h = Math.max(1, backdropItem.height)
        const p = bubble.mapToItem(backdropItem, 0, 0)
        const next = Qt.rect(p.x / w, p.y / h, bubble.width / w, bubble.height / h)
        if (next.x !== area.x || next.y !== area.y || next.width !== area.width || next.height !== area.height)
            area = next
    }
    onBlurredChanged: track()
    onWidthChanged: track()
    onHeightChanged: track()
    onXChanged: track()
    onYChanged: track()
    // Lists scroll and panels slide: follow every frame that moves something.
    Connections {
        target: bubble.blurred ? bubble.Window.window : null
        function onAfterAnimating() { bubble.track() }
    }

    ShaderEffect {
        anchors.fill: parent
        visible: bubble.blurred
        property variant source: bubble.backdrop
        property rect areaRect: bubble.area
        property vector4d area: Qt.vector4d(areaRect.x, areaRect.y, areaRect.width, areaRect.height)
        property vector2d size: Qt.vector2d(width, height)
        property vector4d radii: Qt.vector4d(bubble.radius, bubble.radius, bubble.bottomRight, bubble.bottomLeft)
        property vector4d fill: Qt.vector4d(bubble.color.r * bubble.color.a, bubble.color.g * bubble.color.a,
                                            bubble.color.b * bubble.color.a, bubble.color.a)
        fragmentShader: "qrc:/shaders/backdropsample.frag.qsb"
    }

    Shape {
        id: outline
        anchors.fill: parent
        readonly property real half: Math.min(width, height) / 2
        readonly property real tl: Math.min(bubble.radius, half)
        readonly property real tr: Math.min(bubble.radius, half)
        readonly property real br: Math.min(bubble.bottomRight, half)
        readonly property real bl: Math.min(bubble.bottomLeft, half)
        readonly property real inset: bubble.borderWidth / 2
        ShapePath {
            fillColor: bubble.blurred ? "transparent" : bubble.color
            strokeColor: bubble.borderWidth > 0 ? bubble.borderColor : "transparent"
            strokeWidth: bubble.borderWidth > 0 ? bubble.borderWidth : -1
            startX: outline.tl; startY: outline.inset
            PathLine { x: outline.width - outline.tr; y: outline.inset }
            PathArc { x: outline.width - outline.inset; y: outline.tr; radiusX: outline.tr; radiusY: outline.tr }
            PathLine { x: outline.width - outline.inset; y: outline.height - outline.br }
            PathArc { x: outline.width - outline.br; y: outline.height - outline.inset; radiusX: outline.br; radiusY: outline.br }
            PathLine { x: outline.bl; y: outline.height - outline.inset }
            PathArc { x: outline.inset; y: outline.height - outline.bl; radiusX: outline.bl; radiusY: outline.bl }
            PathLine { x: outline.inset; y: outline.tl }
            PathArc { x: outline.tl; y: outline.inset; radiusX: outline.tl; radiusY: outline.tl }
        }
    }
}
