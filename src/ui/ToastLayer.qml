import QtQuick
import Talvenor

// Shows text toasts for 2 s, one after another: an opaque panel just below the top bar, so the
// text reads on its own and never covers the input bar, the tab bar or a form's buttons, which
// sit at the bottom where the user is about to press. It takes no input.
Item {
    id: layer
    property var queue: []
    enabled: false

    function showNext() {
        if (queue.length === 0 || timer.running)
            return
        label.text = queue.shift()
        panel.opacity = 1
        timer.restart()
    }

    Connections {
        target: TNToast
        function onToastShown(text) {
            layer.queue.push(text)
            layer.showNext()
        }
    }

    Timer {
        id: timer
        interval: 2000
        onTriggered: {
            panel.opacity = 0
            layer.showNext()
        }
    }

    Rectangle {
        id: panel
        objectName: "toastPanel"
        opacity: 0
        visible: opacity > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: ScreenUtil.h(96)
        width: Math.min(label.implicitWidth + ScreenUtil.w(40), parent.width - ScreenUtil.w(40))
        height: label.implicitHeight + ScreenUtil.w(16)
        radius: ScreenUtil.w(4)
        color: Qt.rgba(0.09, 0.1, 0.12, 0.94)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.18)
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, layer.width - ScreenUtil.w(80))
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: ScreenUtil.sp(14)
            font.weight: Font.Bold
        }
    }
}
