import QtQuick
import Talvenor

// The card of one storyline: its picture rising above a plate with "SL-" index, title and
// description.
Item {
    id: card
    property string bg
    property string name
    property string desc
    property string index
    property bool isSelected: false
    property real rightInset: ScreenUtil.w(20)
    // Off where the row around the card takes the taps itself.
    property bool tappable: true
    signal tapped()
    implicitHeight: ScreenUtil.w(170)

    Item {
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(20)
        anchors.rightMargin: card.rightInset
        Rectangle {
            id: plate
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: ScreenUtil.w(120)
            radius: ScreenUtil.w(10)
            color: card.isSelected ? ThemManger.theme.black : ThemManger.theme.widgetColor
            opacity: card.isSelected ? 0.6 : 1
        }
        TNImage {
            id: picture
            x: ScreenUtil.w(8)
            y: ScreenUtil.w(2)
            width: ScreenUtil.w(90)
            height: ScreenUtil.w(160)
            link: card.bg
        }
        Text {
            id: number
            anchors.left: picture.right
            anchors.leftMargin: ScreenUtil.w(10)
            y: ScreenUtil.w(4)
            text: "SL-" + card.index
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font: TNFont.st2
        }
        Text {
            anchors.left: picture.right
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(10)
            anchors.top: number.bottom
            text: card.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: card.isSelected ? "white" : ThemManger.theme.titleTextColor
            font: TNFont.st3medium
        }
        Text {
            anchors.left: picture.right
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(10)
            anchors.top: plate.top
            anchors.topMargin: ScreenUtil.w(10)
            text: card.desc
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 6
            elide: Text.ElideRight
            color: ThemManger.theme.bodyColor
            font: TNFont.st5
        }
        TNTap { enabled: card.tappable; onTapped: card.tapped() }
    }
}
