import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// A picture from a file on the local disk, covering its box: a spinner until it is decoded, then
// the picture (faded in over 300 ms unless it was ready at once); a file that cannot be read or
// decoded shows the error sign.
Item {
    id: display
    property string path: ""
    readonly property int status: picture.status
    readonly property bool failed: path !== "" && picture.status === Image.Error

    Image {
        id: picture
        objectName: "displayedPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        source: display.path === "" ? "" : "file://" + display.path
        opacity: 0
        states: State {
            name: "shown"
            when: picture.status === Image.Ready
            PropertyChanges { picture.opacity: 1 }
        }
        transitions: Transition {
            to: "shown"
            NumberAnimation { property: "opacity"; duration: 300 }
        }
    }
    BusyIndicator {
        objectName: "pictureLoading"
        anchors.centerIn: parent
        width: ScreenUtil.w(36)
        height: width
        running: picture.status === Image.Loading
        visible: running
    }
    TintedIcon {
        objectName: "pictureError"
        anchors.centerIn: parent
        width: ScreenUtil.w(40)
        height: width
        visible: display.failed
        source: "qrc:/assets/images/errorOutline.svg"
        color: ThemManger.theme.secondaryTextColor
    }
}
