import QtQuick
import Talvenor

// The loading overlay: dims the window, takes every tap, and shows the running picture with the
// cycling "Loading" text. It fades in over 300 ms.
Item {
    id: overlay
    visible: TNLoading.showing
    opacity: 0
    states: State {
        when: TNLoading.showing
        PropertyChanges { target: overlay; opacity: 1 }
    }
    transitions: Transition {
        to: "*"
        NumberAnimation { property: "opacity"; duration: 300 }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.26)
    }
    // Taps neither reach the page below nor close the overlay.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }

    // The panel and its running picture are made when the overlay first shows, not at the start.
    Loader {
        id: panel
        anchors.centerIn: parent
        active: false
        Connections {
            target: TNLoading
            enabled: !panel.active
            function onShowingChanged() { if (TNLoading.showing) panel.active = true }
        }
        Component.onCompleted: if (TNLoading.showing) panel.active = true
        sourceComponent: Component {
            TNBlurContainer {
                width: ScreenUtil.w(200)
                height: ScreenUtil.w(200)
                radius: ScreenUtil.w(20)
                blur: 6
                Rectangle {
                    anchors.fill: parent
                    radius: ScreenUtil.w(20)
                    color: Qt.rgba(0x23 / 255, 0x24 / 255, 0x26 / 255, 0.3)
                }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: ScreenUtil.w(18)
                    spacing: ScreenUtil.w(13)
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: ScreenUtil.w(127)
                        height: ScreenUtil.w(127)
                        source: "qrc:/assets/images/pxRunning.svg"
                        sourceSize.width: 254
                        sourceSize.height: 254
                        fillMode: Image.PreserveAspectCrop
                        RotationAnimator on rotation {
                            running: TNLoading.showing
                            from: 0; to: 360
                            duration: 1500
                            loops: Animation.Infinite
                        }
                    }
                    AnimatedLoadingText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        running: TNLoading.showing
                    }
                }
            }
        }
    }
}
