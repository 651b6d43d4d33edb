import QtQuick
import Talvenor

// The empty list: the no-data picture; a tap reloads.
Item {
    id: empty
    signal tapped()
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: ScreenUtil.w(150)
        width: ScreenUtil.w(150)
        height: ScreenUtil.w(120)
        source: "qrc:/assets/images/chats_nodata.svg"
        sourceSize.width: width * 2
        sourceSize.height: height * 2
    }
    TapHandler { onTapped: empty.tapped() }
}
