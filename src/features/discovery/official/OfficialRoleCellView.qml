import QtQuick
import Talvenor

// One official character's card: its picture on a dark band, the cover rising above it, the name
// at the right and a "new" badge.
Item {
    id: cell
    property string name
    property string cover
    property string bg
    property bool isNew: false
    signal tapped()
    implicitHeight: ScreenUtil.w(120)

    Rectangle {
        id: band
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: ScreenUtil.w(70)
        radius: ScreenUtil.w(4)
        color: "black"
        clip: true
        TNImage {
            anchors.fill: parent
            link: cell.bg
            opacity: 0.8
        }
        Rectangle {
            anchors.fill: parent
            opacity: 0.8
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.5) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }
    TNImage {
        id: coverPicture
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: ScreenUtil.w(180)
        height: ScreenUtil.w(120)
        fillMode: Image.PreserveAspectFit
        link: cell.cover
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.left: coverPicture.right
        anchors.leftMargin: ScreenUtil.w(6)
        anchors.verticalCenter: band.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: cell.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font: TNFont.st1
    }
    Item {
        objectName: "officialNewBadge"
        visible: cell.isNew
        anchors.right: parent.right
        y: parent.height - ScreenUtil.w(55) - height
        width: ScreenUtil.w(46)
        height: ScreenUtil.w(15)
        Rectangle {
            anchors.centerIn: parent
            width: ScreenUtil.w(30)
            height: ScreenUtil.w(11)
            color: "white"
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
            }
        }
        Text {
            anchors.centerIn: parent
            text: "NEW"
            textFormat: Text.PlainText
            color: ThemManger.theme.onMainColor
            font.pixelSize: ScreenUtil.sp(9)
            font.bold: true
        }
    }
    TNTap { onTapped: cell.tapped() }
}
