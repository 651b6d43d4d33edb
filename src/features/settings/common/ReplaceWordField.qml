import QtQuick
import Talvenor

// One field of a replacement-word row: at most 300 UTF-8 bytes, centred.
Rectangle {
    id: box
    property alias field: input
    signal edited(string text)
    height: ScreenUtil.w(40)
    radius: ScreenUtil.w(6)
    color: ThemManger.theme.widgetColor
    LimitedTextField {
        id: input
        anchors.fill: parent
        maxBytes: 300
        horizontalAlignment: Text.AlignHCenter
        color: ThemManger.theme.bodyColor
        onTextEdited: box.edited(input.text)
    }
}
