import QtQuick
import Talvenor

// The standard app bar: centred title, back icon on the left, actions on the right.
Item {
    id: bar
    property string title: ""
    property color titleColor: ThemManger.theme.titleTextColor
    property color backIconColor: ThemManger.theme.titleTextColor
    property color backgroundColor: "transparent"
    property Component leading: null
    property list<Item> actions
    property bool showBack: true
    signal backClicked()

    implicitHeight: 56
    height: 56

    Rectangle { anchors.fill: parent; color: bar.backgroundColor }

    Loader {
        id: leadingLoader
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.leading
        active: bar.leading !== null
    }

    Item {
        id: backButton
        visible: bar.leading === null && bar.showBack
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 56
        objectName: "appBarBack"
        TintedIcon {
            x: ScreenUtil.w(24)
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(10)
            height: ScreenUtil.w(19)
            source: "qrc:/assets/images/backIcon.svg"
            color: bar.backIconColor
        }
        TNTap { onTapped: bar.backClicked() }
    }

    Text {
        id: titleText
        // Centred while it fits between equal margins; otherwise it takes the room between the
        // back button and the actions, so wide actions do not squeeze it to a few letters.
        readonly property real leftRoom: 56
        readonly property real rightRoom: Math.max(64, actionRow.width + ScreenUtil.w(16) + 8)
        readonly property real centredWidth: parent.width - 2 * Math.max(leftRoom, rightRoom)
        readonly property bool centred: implicitWidth <= centredWidth
        anchors.verticalCenter: parent.verticalCenter
        x: centred ? (parent.width - width) / 2 : leftRoom
        width: centred ? centredWidth : Math.max(0, parent.width - leftRoom - rightRoom)
        horizontalAlignment: centred ? Text.AlignHCenter : Text.AlignLeft
        text: bar.title
        textFormat: Text.PlainText
        color: bar.titleColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(16)
        anchors.verticalCenter: parent.verticalCenter
        spacing: ScreenUtil.w(12)
        // A list of items given to a list of items; the 6.4 linter compares the list types apart.
        children: bar.actions // qmllint disable type
    }
}
