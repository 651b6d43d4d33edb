pragma Singleton
import QtQuick
import Talvenor

// Design sizes of the 375 x 812 canvas scaled to the window. Bindings that call these follow
// window resizes and the text scale. Typed, so the compiler turns them and their callers into
// native code.
QtObject {
    function w(n: real): real { return n * ScreenAdapter.widthFactor }
    function h(n: real): real { return n * ScreenAdapter.heightFactor }
    function sp(n: real): real { return n * ScreenAdapter.textFactor }
}
