import QtQuick
import Talvenor

// Shows text toasts near the bottom of the window for 2 s, one after another.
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
        // Centred at 80 % of the way from the window's centre to its bottom edge.
        y: parent.height * 0.9 - height / 2
        width: Math.min(label.implicitWidth + ScreenUtil.w(40), parent.width - ScreenUtil.w(40))
        height: label.implicitHeight + ScreenUtil.w(16)
        radius: ScreenUtil.w(4)
        color: Qt.rgba(0, 0, 0, 0.4)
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
