import QtQuick
import Talvenor

// The framed add box of chip lists and the world book.
Item {
    id: box
    signal tapped()
    implicitWidth: ScreenUtil.w(56)
    implicitHeight: ScreenUtil.w(32)
    BuilderBox { anchors.fill: parent; radius: Math.min(height / 2, ScreenUtil.w(16)) }
    TintedIcon {
        anchors.centerIn: parent
        width: ScreenUtil.w(16); height: width
        source: "qrc:/assets/images/add.png"
        color: ThemManger.theme.titleTextColor
        fillMode: Image.PreserveAspectFit
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: box.tapped()
    }
}
