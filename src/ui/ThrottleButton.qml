import QtQuick
import Talvenor

// Lets at most one tap through per `duration` ms; ignored taps do not restart the wait.
Item {
    id: button
    property alias duration: throttle.duration
    default property alias content: holder.data
    signal tapped()
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    TNThrottle {
        id: throttle
        duration: 500
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (throttle.tryTap())
                button.tapped()
        }
    }
}
