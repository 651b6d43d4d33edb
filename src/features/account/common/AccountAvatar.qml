pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// The account's round avatar (the shared avatar) of the given size with an optional pick badge:
// a web picture, or a picture the user has just picked (`overlaySource`) over it.
Item {
    id: avatar
    property url source
    property url overlaySource
    property bool badge: false
    signal tapped()
    width: ScreenUtil.w(100)
    height: width
    readonly property bool remote: /^https?:/i.test(String(source))

    TNAvatar {
        objectName: "accountAvatar"
        anchors.fill: parent
        link: avatar.remote ? String(avatar.source) : ""
        file: String(avatar.overlaySource) !== "" ? avatar.overlaySource : (avatar.remote ? "" : avatar.source)
    }
    Image {
        visible: avatar.badge
        width: ScreenUtil.w(28); height: width
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        source: "qrc:/assets/images/imagePick.png"
    }
    TNTap { onTapped: avatar.tapped() }
}
