import QtQuick
import Talvenor
import Talvenor.Communities

// The community's header above its topics: the picture as background fading into the page, the
// community picture (opens the preview), the name and the menu button. Pulled down it stretches
// and the background zooms.
Item {
    id: header
    required property CommunityHomeController controller
    property real stretch: 0
    readonly property var theme: ThemManger.theme
    height: ScreenUtil.w(170)

    Item {
        id: backdrop
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: header.height + header.stretch
        clip: true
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
            width: parent.width * (1 + header.stretch / Math.max(1, header.height))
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
        anchors { left: parent.left; leftMargin: ScreenUtil.w(16); bottom: parent.bottom; bottomMargin: ScreenUtil.w(12) }
        width: ScreenUtil.w(56)
        height: width
        radius: ScreenUtil.w(12)
        link: header.controller.groupFaceUrl
        TapHandler { onTapped: header.controller.showCommunityPicture() }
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
}
