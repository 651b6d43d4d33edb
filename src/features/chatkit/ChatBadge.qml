import QtQuick
import Talvenor

// A small badge of the name header: a role, an identity or a level.
Rectangle {
    id: badge
    property string label
    property color fill
    width: text.implicitWidth + ScreenUtil.w(8)
    height: ScreenUtil.w(12)
    radius: ScreenUtil.w(2)
    color: fill
    Text {
        id: text
        anchors.centerIn: parent
        text: badge.label
        textFormat: Text.PlainText
        color: ThemManger.textOn(badge.fill)
        font.pixelSize: ScreenUtil.sp(8)
    }
}
