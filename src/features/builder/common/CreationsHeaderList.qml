pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Builder

// The body of the lists of a user's roles or scenes: a 250-unit header with the owner's picture
// and a title block that fades as the list scrolls, a back button that stays, and the paged list
// (or the empty view when nothing is listed).
Item {
    id: root
    required property CreationsListController controller
    property bool scenes: false
    property string picture: ""
    property string title: ""
    // Own list: the unpublished counter; another user's: "By:" name and "ID:" number.
    property bool showCounter: false
    property string byName: ""
    property string idText: ""
    signal idLongPressed()
    readonly property var theme: ThemManger.theme
    readonly property bool empty: root.controller.placeHoldType === CommonPlaceHoldType.Nothing
                                  || root.controller.placeHoldType === CommonPlaceHoldType.NoNetwork

    BuilderPagedList {
        id: list
        objectName: root.scenes ? "sceneList" : "roleList"
        anchors.fill: parent
        pager: root.controller.pager
        scenes: root.scenes
        showPublicState: root.controller.isSelf
        onItemTapped: index => root.controller.itemClick(index)
        onContentYChanged: root.controller.scrolled(Math.max(0, list.contentY + list.topMargin))

        topMargin: ScreenUtil.w(250)
    }

    // The header scrolls with the list, in the room its top margin leaves.
    Item {
        id: header
        width: list.width
        height: ScreenUtil.w(250)
        y: -(list.contentY + list.topMargin)
        z: 1
        // The owner's picture; the packaged one while it loads, fails or is not set.
        TNImage {
            objectName: "headerPicture"
            anchors.fill: parent
            link: root.picture
            imagePlaceholder: "assets/images/characterDefaultBG.png"
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: ScreenUtil.w(160)
            // The titles stand on the faded part, in the page's own text colours: from about the
            // middle down it is at least the palette's text plate (overlayBarColor).
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.45; color: root.theme.overlayBarColor }
                GradientStop { position: 1; color: root.theme.backgroundColor }
            }
        }
        Column {
            objectName: "titleBlock"
            anchors.left: parent.left
            anchors.leftMargin: ScreenUtil.w(16)
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(16)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(16)
            spacing: ScreenUtil.w(4)
            opacity: 1 - root.controller.scrollProgress
            Text {
                objectName: "listTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(root.showCounter ? 32 : 26)
                font.weight: Font.Bold
            }
            Row {
                visible: root.showCounter
                spacing: ScreenUtil.w(4)
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenUtil.w(16)
                    height: ScreenUtil.w(16)
                    source: "qrc:/assets/images/unpublished.svg"
                    color: root.theme.secondaryTextColor
                }
                Text {
                    objectName: "unpublishedCounter"
                    text: root.controller.counterText
                    textFormat: Text.PlainText
                    color: root.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
            }
            Text {
                objectName: "ownerName"
                visible: !root.showCounter
                width: parent.width
                text: Lang.t("By:") + root.byName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Bold
            }
            Text {
                objectName: "ownerId"
                visible: !root.showCounter
                text: "ID:" + root.idText
                textFormat: Text.PlainText
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
                TNTap { onLongPressed: root.idLongPressed() }
            }
        }
    }

    EmptyView {
        objectName: "emptyView"
        z: 1
        visible: root.empty
        anchors.left: parent.left
        anchors.right: parent.right
        y: ScreenUtil.w(270)
        height: ScreenUtil.w(200)
    }

    TnBaseSliverAppbarBackIcon { objectName: "listBack" }
}
