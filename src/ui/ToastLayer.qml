import QtQuick
import Talvenor

// Shows the text toast: centred, 80 % of the way from the window's centre to its bottom edge, for
// 2 s. A newer toast replaces the one showing at once. It takes no input.
Item {
    id: layer
    enabled: false

    Connections {
        target: TNToast
        function onToastShown(text) {
            label.text = text
            panel.opacity = 1
            timer.restart()
        }
    }

    Timer {
        id: timer
        interval: TNToast.durationMs
        onTriggered: panel.opacity = 0
    }

    Rectangle {
        id: panel
        objectName: "toastPanel"
        opacity: 0
        visible: opacity > 0
        anchors.horizontalCenter: parent.horizontalCenter
        // Alignment 0.8 below the centre: the panel's centre moves 80 % of the free way down.
        y: (layer.height - height) / 2 * 1.8
        width: Math.min(label.implicitWidth, layer.width - ScreenUtil.w(80)) + ScreenUtil.w(40)
        height: label.implicitHeight + ScreenUtil.w(16)
        radius: ScreenUtil.w(4)
        color: TNToast.panelColor
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, layer.width - ScreenUtil.w(80))
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: TNToast.textColor
            font: TNFont.st4
        }
    }
}
