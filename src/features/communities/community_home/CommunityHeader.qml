import QtQuick
import Talvenor
import Talvenor.Communities

// The community's header above its topics: the picture as background fading into the page, the
// community picture (opens the preview), the name and the menu button. As the list scrolls it
// folds into a bar (pinned) or scrolls away; pulled down it stretches and the background zooms.
Item {
    id: header
    required property CommunityHomeController controller
    // How far the list has scrolled (negative while pulled down).
    property real scrolled: 0
    property bool pinned: true
    readonly property var theme: ThemManger.theme
    readonly property real fullHeight: ScreenUtil.w(170)
    readonly property real barHeight: ScreenUtil.w(56)
    readonly property real stretch: Math.max(0, -scrolled)
    // 0 unfolded, 1 folded into the bar.
    readonly property real folded: pinned ? Math.max(0, Math.min(1, scrolled / (fullHeight - barHeight))) : 0

    y: pinned ? 0 : -Math.max(0, scrolled)
    height: pinned ? Math.max(barHeight, fullHeight - Math.max(0, scrolled)) + stretch : fullHeight + stretch
    clip: true

    Rectangle {
        anchors.fill: parent
        color: header.theme.backgroundColor
    }
    Item {
        id: backdrop
        anchors.fill: parent
        opacity: 1 - header.folded
        Rectangle {
            anchors.fill: parent
            opacity: 0.35
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: header.theme.gradientBStart }
                GradientStop { position: 1; color: header.theme.gradientBEnd }
            }
        }
        TNImage {
            anchors.centerIn: parent
            width: parent.width * (1 + header.stretch / header.fullHeight)
            height: parent.height
            visible: header.controller.groupFaceUrl !== ""
            link: header.controller.groupFaceUrl
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.height * 0.6
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: header.theme.backgroundColor }
            }
        }
    }

    CommunityFace {
        id: picture
        objectName: "communityPicture"
        anchors { left: parent.left; leftMargin: ScreenUtil.w(16); bottom: parent.bottom; bottomMargin: ScreenUtil.w(10) }
        width: ScreenUtil.w(56) - header.folded * ScreenUtil.w(20)
        height: width
        radius: ScreenUtil.w(12) - header.folded * ScreenUtil.w(4)
        link: header.controller.groupFaceUrl
        TNTap { onTapped: header.controller.showCommunityPicture() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    Text {
        objectName: "communityHeaderName"
        anchors { left: picture.right; leftMargin: ScreenUtil.w(12); right: menu.left; rightMargin: ScreenUtil.w(8); verticalCenter: picture.verticalCenter }
        text: header.controller.groupName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: header.theme.titleTextColor
        font: TNFont.st2
    }
    CommunityMenuButton {
        id: menu
        anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: picture.verticalCenter }
        onTapped: header.controller.toCommunityDetaiInfoView()
    }
    // The list below takes no presses through the header.
    MouseArea { anchors.fill: parent; z: -1 }
}
