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
        anchors.centerIn: parent
        // Kept clear of the actions on both sides, so a long title is cut rather than run under them.
        width: parent.width - 2 * Math.max(64, actionRow.width + ScreenUtil.w(16) + 8)
        horizontalAlignment: Text.AlignHCenter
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
