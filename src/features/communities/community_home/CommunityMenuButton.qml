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
    readonly property color plate: ThemManger.theme.overlayButtonColor
    color: hover.hovered ? Qt.rgba(plate.r, plate.g, plate.b, Math.min(1, plate.a + 0.15)) : plate
    TintedIcon {
        anchors.centerIn: parent
        width: parent.width * 0.55
        height: width
        source: "qrc:/assets/images/aichat_more.svg"
        color: ThemManger.theme.titleTextColor
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: button.tapped() }
}
