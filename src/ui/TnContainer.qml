import QtQuick
import Talvenor

// A decorated box: fill, border (invisible by default) and corner radius.
Rectangle {
    property real borderWidth: 0
    property color borderColor: "#00000FFF"
    color: "transparent"
    border.width: borderWidth
    border.color: borderColor
    antialiasing: true
    clip: true
}
