pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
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
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: width / 2
        visible: false
    }
    TNImage {
        anchors.fill: parent
        link: avatar.link
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: mask }
    }
    TNTap { onTapped: avatar.tapped() }
}
