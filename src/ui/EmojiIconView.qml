import QtQuick
import Talvenor

// The emoji button of an input bar; the bar shows or hides its emoji panel on `tapped`.
Item {
    id: button
    signal tapped()
    implicitWidth: ScreenUtil.w(33) + ScreenUtil.w(8)
    implicitHeight: ScreenUtil.w(33)
    Text {
        width: ScreenUtil.w(33)
        height: ScreenUtil.w(33)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "\u263A"
        textFormat: Text.PlainText
        color: ThemManger.theme.titleTextColor
        font.pixelSize: ScreenUtil.w(28)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
