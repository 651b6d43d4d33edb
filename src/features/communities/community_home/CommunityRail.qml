pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Communities

// The administrators' rail: their own picture and ID, then every community they joined; the
// current one is framed with the palette's gradient.
Rectangle {
    id: rail
    required property CommunityHomeController controller
    readonly property var theme: ThemManger.theme
    color: Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.5)

    Column {
        id: me
        anchors { top: parent.top; topMargin: ScreenUtil.w(16); horizontalCenter: parent.horizontalCenter }
        spacing: ScreenUtil.w(4)
        CommunityFace {
            anchors.horizontalCenter: parent.horizontalCenter
            width: ScreenUtil.w(40)
            height: width
            link: rail.controller.userAvatar
            name: rail.controller.userID
        }
        Text {
            width: rail.width - ScreenUtil.w(6)
            horizontalAlignment: Text.AlignHCenter
            text: "ID:" + rail.controller.userID
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: rail.theme.secondaryTextColor
            font: TNFont.st7
        }
    }
    Rectangle {
        id: divider
        anchors { top: me.bottom; topMargin: ScreenUtil.w(10); horizontalCenter: parent.horizontalCenter }
        width: parent.width * 0.6
        height: 1
        color: rail.theme.captionTextColor
        opacity: 0.4
    }
    ListView {
        objectName: "communityRailList"
        anchors { top: divider.bottom; topMargin: ScreenUtil.w(10); left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        spacing: ScreenUtil.w(10)
        model: rail.controller.railRows
        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            objectName: "railCommunity_" + modelData.groupID
            width: ListView.view.width
            height: ScreenUtil.w(50)
            GradientBorder {
                anchors.centerIn: parent
                width: ScreenUtil.w(50)
                height: width
                radius: ScreenUtil.w(14)
                borderWidth: ScreenUtil.w(2)
                visible: cell.index === rail.controller.selectedIndex
            }
            CommunityFace {
                anchors.centerIn: parent
                width: ScreenUtil.w(42)
                height: width
                radius: ScreenUtil.w(11)
                link: cell.modelData.faceUrl
            }
            TNTap { onTapped: rail.controller.communityClick(cell.index) }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
