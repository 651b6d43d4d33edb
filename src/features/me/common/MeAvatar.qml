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
        id: plate
        anchors.fill: parent
        radius: width / 2
        color: ThemManger.theme.widgetColor
    }
    TNImage {
        id: picture
        anchors.fill: parent
        link: avatar.link
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: picture
        maskSource: plate
    }
    TapHandler { onTapped: avatar.tapped() }
}
