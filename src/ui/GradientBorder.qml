import QtQuick
import QtQuick.Shapes
import Talvenor

// A rounded outline painted with the palette's gradient, left to right: the ring between the
// outer rounded rectangle and the inner one, filled with the gradient.
Shape {
    id: shape
    property real radius: 0
    property real borderWidth: 1
    property color startColor: ThemManger.theme.gradientBStart
    property color endColor: ThemManger.theme.gradientBEnd
    readonly property real r: Math.min(radius, width / 2, height / 2)
    readonly property real ri: Math.max(0, r - borderWidth)
    readonly property real b: borderWidth

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillRule: ShapePath.OddEvenFill
        fillGradient: LinearGradient {
            x1: 0; y1: 0; x2: shape.width; y2: 0
            GradientStop { position: 0; color: shape.startColor }
            GradientStop { position: 1; color: shape.endColor }
        }
        // outer
        startX: shape.r; startY: 0
        PathLine { x: shape.width - shape.r; y: 0 }
        PathArc { x: shape.width; y: shape.r; radiusX: shape.r; radiusY: shape.r }
        PathLine { x: shape.width; y: shape.height - shape.r }
        PathArc { x: shape.width - shape.r; y: shape.height; radiusX: shape.r; radiusY: shape.r }
        PathLine { x: shape.r; y: shape.height }
        PathArc { x: 0; y: shape.height - shape.r; radiusX: shape.r; radiusY: shape.r }
        PathLine { x: 0; y: shape.r }
        PathArc { x: shape.r; y: 0; radiusX: shape.r; radiusY: shape.r }
        // inner
        PathMove { x: shape.b + shape.ri; y: shape.b }
        PathLine { x: shape.width - shape.b - shape.ri; y: shape.b }
        PathArc { x: shape.width - shape.b; y: shape.b + shape.ri; radiusX: shape.ri; radiusY: shape.ri }
        PathLine { x: shape.width - shape.b; y: shape.height - shape.b - shape.ri }
        PathArc { x: shape.width - shape.b - shape.ri; y: shape.height - shape.b; radiusX: shape.ri; radiusY: shape.ri }
        PathLine { x: shape.b + shape.ri; y: shape.height - shape.b }
        PathArc { x: shape.b; y: shape.height - shape.b - shape.ri; radiusX: shape.ri; radiusY: shape.ri }
        PathLine { x: shape.b; y: shape.b + shape.ri }
        PathArc { x: shape.b + shape.ri; y: shape.b; radiusX: shape.ri; radiusY: shape.ri }
    }
}
