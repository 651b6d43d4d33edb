pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Builder

// The user's own roles and the roles of the user's scenes, each list with "clickLoadMore" while
// its last page was full. An own role leads on to its storylines; a scene role is taken as it is.
TNBaseGetXView {
    id: root
    objectName: "createSceneSlSlecteroleView"
    required property CreateSceneSlSlecteroleController controller
    pageName: Lang.t("selectCharacter")
    readonly property var theme: ThemManger.theme

    Image {
        objectName: "pickerLoading"
        visible: root.controller.placeHoldType === CommonPlaceHoldType.Initial
        anchors.horizontalCenter: parent.horizontalCenter
        y: ScreenUtil.h(200)
        width: 150
        height: 150
        source: "qrc:/assets/images/pxRunning.svg"
    }
    EmptyView {
        objectName: "emptyView"
        visible: root.controller.placeHoldType === CommonPlaceHoldType.Nothing
        anchors.left: parent.left
        anchors.right: parent.right
        y: ScreenUtil.w(150)
    }

    component SectionHeader: Item {
        property alias text: label.text
        width: parent ? parent.width : 0
        height: ScreenUtil.w(38)
        Text {
            id: label
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(4)
            textFormat: Text.PlainText
            color: root.theme.bodyColor
            font: TNFont.st3
        }
    }
    component LoadMore: Item {
        signal tapped()
        width: parent ? parent.width : 0
        height: ScreenUtil.w(38)
        Text {
            anchors.centerIn: parent
            text: Lang.t("clickLoadMore")
            textFormat: Text.PlainText
            color: hover.hovered ? root.theme.titleTextColor : root.theme.bodyColor
            font: TNFont.st3
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TNTap { onTapped: parent.tapped() }
    }

    Flickable {
        id: scroller
        objectName: "pickerScroll"
        visible: root.controller.placeHoldType === CommonPlaceHoldType.Normal
                 || root.controller.placeHoldType === CommonPlaceHoldType.NoNetwork
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.rightMargin: ScreenUtil.w(10)
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        focus: true
        ScrollBar.vertical: ScrollBar {}
        // The keyboard scrolls as the wheel does.
        function scrollBy(distance) {
            scroller.contentY = Math.max(0, Math.min(Math.max(0, scroller.contentHeight - scroller.height),
                                                     scroller.contentY + distance))
        }
        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_PageDown: scroller.scrollBy(scroller.height * 0.9); break
            case Qt.Key_PageUp: scroller.scrollBy(-scroller.height * 0.9); break
            case Qt.Key_Down: scroller.scrollBy(ScreenUtil.w(60)); break
            case Qt.Key_Up: scroller.scrollBy(-ScreenUtil.w(60)); break
            case Qt.Key_End: scroller.scrollBy(scroller.contentHeight); break
            case Qt.Key_Home: scroller.scrollBy(-scroller.contentY); break
            default: return
            }
            event.accepted = true
        }
        Column {
            id: column
            width: scroller.width
            SectionHeader { text: Lang.t("role_list") }
            Repeater {
                model: root.controller.ownRoles.rows
                delegate: BuilderRoleCell {
                    required property var row
                    required property int index
                    objectName: "pickRole" + index
                    width: column.width
                    avatar: row.Avator || ""
                    roleId: row.Bot_ID || ""
                    name: row.Name || ""
                    desc: row.Desc || ""
                    publicState: row.Public === undefined ? "0" : String(row.Public)
                    showPublicState: true
                    onTapped: root.controller.getCommonRoleDetail(index)
                }
            }
            LoadMore {
                objectName: "moreOwnRoles"
                visible: root.controller.ownRoles.hasMore
                onTapped: root.controller.getList()
            }
            SectionHeader { text: Lang.t("sceneCharacterCard") }
            Repeater {
                model: root.controller.sceneRoles.rows
                delegate: BuilderRoleCell {
                    required property var row
                    required property int index
                    objectName: "pickSceneRole" + index
                    width: column.width
                    avatar: row.Avator || ""
                    roleId: row.Bot_ID || ""
                    name: row.Name || ""
                    desc: row.Desc || ""
                    publicState: "0"
                    showPublicState: true
                    onTapped: root.controller.getSeceneRoleDetail(index)
                }
            }
            LoadMore {
                objectName: "moreSceneRoles"
                visible: root.controller.sceneRoles.hasMore
                onTapped: root.controller.getSeneRoles()
            }
            Item { width: 1; height: ScreenUtil.w(30) }
        }
    }
}
