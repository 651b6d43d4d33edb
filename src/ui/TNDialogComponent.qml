import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The body of the confirm dialog: title, a message that scrolls when long, and the buttons.
Item {
    id: body
    property string title
    property string content
    property string confirmTitle
    property string cancelTitle
    property real maxHeight: 10000
    signal confirm()
    signal cancel()
    readonly property var theme: ThemManger.theme

    implicitWidth: ScreenUtil.w(320)
    implicitHeight: Math.min(maxHeight, panel.naturalHeight + ScreenUtil.w(1) + buttons.implicitHeight)
    clip: true

    TNBlurContainer {
        anchors.fill: parent
        radius: ScreenUtil.w(6)
        blur: 6
    }

    Rectangle {
        id: panel
        width: parent.width
        readonly property real naturalHeight: titleText.implicitHeight + contentText.implicitHeight + ScreenUtil.w(48)
        height: parent.height - ScreenUtil.w(1) - buttons.implicitHeight
        color: Qt.rgba(body.theme.widgetColor.r, body.theme.widgetColor.g, body.theme.widgetColor.b, 0.3)

        Text {
            id: titleText
            objectName: "dialogTitle"
            anchors.top: parent.top
            anchors.topMargin: ScreenUtil.w(18)
            width: parent.width - ScreenUtil.w(32)
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: body.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: body.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(18)
            font.weight: Font.Bold
        }
        Flickable {
            id: scroller
            anchors.top: titleText.bottom
            anchors.topMargin: ScreenUtil.w(12)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(18)
            width: parent.width - ScreenUtil.w(32)
            anchors.horizontalCenter: parent.horizontalCenter
            contentHeight: contentText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: scroller.contentHeight > scroller.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
            Text {
                id: contentText
                objectName: "dialogContent"
                width: scroller.width
                horizontalAlignment: Text.AlignHCenter
                text: body.content
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: body.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(14)
                font.weight: Font.Medium
            }
        }
    }

    TNDialogButtonComponent {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width
        confirmTitle: body.confirmTitle
        cancelTitle: body.cancelTitle
        onConfirm: body.confirm()
        onCancel: body.cancel()
    }
}
