import QtQuick
import Talvenor

// The header's round menu button (community information).
Rectangle {
    id: button
    signal tapped()
    objectName: "communityMenuButton"
    width: ScreenUtil.w(34)
    height: width
    radius: width / 2
    color: hover.hovered ? Qt.rgba(0, 0, 0, 0.55) : Qt.rgba(0, 0, 0, 0.35)
    TintedIcon {
        anchors.centerIn: parent
        width: parent.width * 0.55
        height: width
        source: "qrc:/assets/images/aichat_more.svg"
        color: "white"
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: button.tapped() }
}
