pragma Singleton
import QtQuick
import Talvenor

// Design sizes of the 375 x 812 canvas scaled to the window. Bindings that call these follow
// window resizes and the text scale.
QtObject {
    function w(n) { return n * ScreenAdapter.widthFactor }
    function h(n) { return n * ScreenAdapter.heightFactor }
    function sp(n) { return n * ScreenAdapter.textFactor }
}
