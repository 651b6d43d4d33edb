pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A round network picture.
Item {
    id: avatar
    property string link
    signal tapped()
    width: ScreenUtil.w(52)
    height: width

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: ThemManger.theme.widgetColor
    }
    TNImage {
        anchors.fill: parent
        link: avatar.link
        layer.enabled: true
        layer.effect: TNRoundedClip { radius: width / 2 }
    }
    TNTap { onTapped: avatar.tapped() }
}
