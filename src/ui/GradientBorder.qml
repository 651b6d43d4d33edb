import QtQuick
import QtQuick.Shapes
import Talvenor

// A rounded outline painted with the palette's gradient, left to right.
Shape {
    id: shape
    property real radius: 0
    property real borderWidth: 1
    property color startColor: ThemManger.theme.gradientBStart
    property color endColor: ThemManger.theme.gradientBEnd

    ShapePath {
        strokeWidth: shape.borderWidth
        fillColor: "transparent"
        strokeGradient: LinearGradient {
            x1: 0; y1: 0; x2: shape.width; y2: 0
            GradientStop { position: 0; color: shape.startColor }
            GradientStop { position: 1; color: shape.endColor }
        }
        startX: shape.radius; startY: shape.borderWidth / 2
        PathLine { x: shape.width - shape.radius; y: shape.borderWidth / 2 }
        PathArc { x: shape.width - shape.borderWidth / 2; y: shape.radius; radiusX: shape.radius - shape.borderWidth / 2; radiusY: radiusX }
        PathLine { x: shape.width - shape.borderWidth / 2; y: shape.height - shape.radius }
        PathArc { x: shape.width - shape.radius; y: shape.height - shape.borderWidth / 2; radiusX: shape.radius - shape.borderWidth / 2; radiusY: radiusX }
        PathLine { x: shape.radius; y: shape.height - shape.borderWidth / 2 }
        PathArc { x: shape.borderWidth / 2; y: shape.height - shape.radius; radiusX: shape.radius - shape.borderWidth / 2; radiusY: radiusX }
        PathLine { x: shape.borderWidth / 2; y: shape.radius }
        PathArc { x: shape.radius; y: shape.borderWidth / 2; radiusX: shape.radius - shape.borderWidth / 2; radiusY: radiusX }
    }
}
