pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A round picture of the given size with an optional pick badge.
Item {
    id: avatar
    property url source
    property url overlaySource
    property bool badge: false
    signal tapped()
    width: ScreenUtil.w(100)
    height: width
    // A web picture comes through the one picture path; a picked file shows as it is.
    readonly property bool remote: /^https?:/i.test(String(source))
    TNNetworkImage {
        id: fetched
        link: avatar.remote ? String(avatar.source) : ""
    }

    Rectangle {
        id: plate
        anchors.fill: parent
        radius: width / 2
        color: ThemManger.theme.widgetColor
    }
    Item {
        id: pictures
        anchors.fill: parent
        // The software renderer draws no layer effect: there the item draws as it is.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: TNRoundedClip { radius: pictures.width / 2 }
        Image {
            anchors.fill: parent
            source: avatar.remote ? fetched.source : avatar.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Image {
            anchors.fill: parent
            source: avatar.overlaySource
            visible: String(avatar.overlaySource) !== ""
            fillMode: Image.PreserveAspectCrop
        }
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
