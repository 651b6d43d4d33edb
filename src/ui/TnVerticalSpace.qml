import QtQuick
import Talvenor

// An empty box `size` w high.
Item {
    property real size: 0
    width: 1
    height: ScreenUtil.w(size)
}
