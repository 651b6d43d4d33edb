import QtQuick
import Talvenor

// A quoted text shown whole: the sender's name, a colon and the text; a tap anywhere closes it.
Rectangle {
    id: quote
    property string text
    implicitWidth: ScreenUtil.w(330)
    implicitHeight: Math.min(ScreenAdapter.windowHeight * 0.8, body.implicitHeight + ScreenUtil.w(40))
    radius: ScreenUtil.w(12)
    color: ThemManger.theme.backgroundColor
    Flickable {
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(20)
        contentHeight: body.implicitHeight
        clip: true
        Text {
            id: body
            objectName: "quotedText"
            width: parent.width
            text: quote.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: TNDialog.close()
    }
}
