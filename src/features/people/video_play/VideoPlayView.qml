import QtQuick
import QtQuick.Controls
import QtMultimedia
import Talvenor
import Talvenor.People

// The video of a message: the cover with a spinner while the player prepares, then the video in
// a square, playing by itself and looping; a tap pauses and plays, the bar below seeks. A video
// that cannot play says so.
TNBaseGetXView {
    id: view
    required property VideoPlayController controller
    readonly property var theme: ThemManger.theme
    readonly property bool ready: controller.placeHoldType === CommonPlaceHoldType.Normal

    Rectangle { anchors.fill: parent; color: "black" }

    TNImage {
        objectName: "videoCover"
        visible: !view.ready && view.controller.cover !== ""
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -ScreenUtil.w(56)
        width: parent.width
        height: width
        fillMode: Image.PreserveAspectFit
        link: view.controller.cover
    }

    BusyIndicator {
        objectName: "videoLoading"
        visible: !view.ready && !view.controller.failed
        running: visible
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -ScreenUtil.w(56)
    }

    Column {
        objectName: "videoError"
        visible: view.controller.failed
        anchors.centerIn: parent
        spacing: ScreenUtil.w(8)
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\u26A0"
            color: "white"
            font.pixelSize: ScreenUtil.sp(36)
        }
        Text {
            objectName: "videoErrorText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Lang.t("video_play_failed")
            color: "white"
            font.pixelSize: ScreenUtil.sp(15)
        }
    }

    // The player exists only for an address it may play (no audio device is opened otherwise).
    Loader {
        objectName: "videoPlayer"
        anchors.fill: parent
        active: !view.controller.failed
        // The player's component is made by the loader in this file's context, where the page's
        // ids resolve at run time; the 6.4 linter reports them as unqualified.
        // qmllint disable unqualified
        sourceComponent: Component {
            Item {
                MediaPlayer {
                    id: player
                    source: view.controller.failed ? "" : view.controller.source
                    loops: MediaPlayer.Infinite
                    videoOutput: output
                    audioOutput: AudioOutput {}
                    onMediaStatusChanged: {
                        if (mediaStatus === MediaPlayer.LoadedMedia || mediaStatus === MediaPlayer.BufferedMedia) {
                            view.controller.playerReady()
                            if (playbackState !== MediaPlayer.PlayingState)
                                play()
                        } else if (mediaStatus === MediaPlayer.InvalidMedia) {
                            view.controller.playerFailed("invalid media")
                        }
                    }
                    onErrorOccurred: (error, errorString) => view.controller.playerFailed(errorString)
                    Component.onCompleted: {
                        if (!view.controller.failed)
                            play()
                    }
                }

                Item {
                    visible: view.ready && !view.controller.failed
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height)
                    height: width
                    VideoOutput {
                        id: output
                        objectName: "videoOutput"
                        anchors.fill: parent
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
                    }
                    Slider {
                        objectName: "videoPosition"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: ScreenUtil.w(10)
                        from: 0
                        // Durations are 64-bit integers, a type the 6.4 linter does not know.
                        to: Math.max(1, player.duration) // qmllint disable type
                        value: player.position // qmllint disable type
                        onMoved: player.position = value // qmllint disable type
                    }
                }
                Component.onDestruction: player.stop()
            }
        }
    }
}
