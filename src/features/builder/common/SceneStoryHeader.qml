import QtQuick
import Talvenor

// The collapsing header of the scene storyline pages: the storyline's picture (fading as the page
// scrolls, `progress` 0..1) with a band that fades into the page, and a pinned bar with the back
// arrow, the title and, for the owner, a "more" action.
Item {
    id: header
    property string title
    property string picture
    property real progress: 0
    property bool showMore: false
    signal backClicked()
    signal moreClicked()
    signal pictureTapped()
    readonly property real expandedHeight: 251
    readonly property real barHeight: 56
    readonly property var theme: ThemManger.theme

    // The part that scrolls away lies in the page's list; this item is only the pinned bar.
    height: barHeight

    Rectangle {
        anchors.fill: parent
        color: header.theme.backgroundColor
        opacity: header.progress
    }
    Item {
        id: backButton
        objectName: "sceneHeaderBack"
        width: header.barHeight; height: header.barHeight
        Rectangle {
            anchors.centerIn: parent
            width: 32; height: 32; radius: 16
            color: header.theme.overlayButtonColor
        }
        TintedIcon {
            anchors.centerIn: parent
            width: 10; height: 18
            source: "qrc:/assets/images/backIcon.svg"
            color: header.theme.titleTextColor
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: header.backClicked() }
    }
    Text {
        anchors { left: backButton.right; right: more.left; verticalCenter: parent.verticalCenter }
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: header.theme.titleTextColor
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.4)
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Black
    }
    Item {
        id: more
        objectName: "sceneHeaderMore"
        anchors.right: parent.right
        width: header.showMore ? header.barHeight : 0
        height: header.barHeight
        visible: header.showMore
        Rectangle {
            anchors.centerIn: parent
            width: 32; height: 32; radius: 16
            color: header.theme.overlayButtonColor
        }
        Text {
            anchors.centerIn: parent
            text: "\u22ef"
            color: header.theme.titleTextColor
            font.pixelSize: 20
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: header.moreClicked() }
    }
}
