pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The me tab: the user's header, the assets card and the entries to the user's pages.
TNBaseGetXView {
    id: view
    required property PersonalController controller
    needScaffold: false
    readonly property var theme: ThemManger.theme
    readonly property real gap: ScreenUtil.w(10)

    // Fresh assets each time the tab comes into view (and no other page lies over it).
    readonly property bool shown: view.visible && Navigator.currentRoute === "/root-tabbar"
    onShownChanged: view.controller.setShown(view.shown)
    Component.onCompleted: view.controller.setShown(view.shown)

    Flickable {
        id: scroller
        objectName: "personalScroll"
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width

            // Header: the background faded into the page, the avatar, the name and the ID.
            Item {
                id: header
                width: parent.width
                height: ScreenUtil.w(270)
                TNImage {
                    id: bg
                    width: parent.width
                    height: ScreenUtil.w(200) + Math.max(0, -scroller.contentY)
                    y: Math.min(0, scroller.contentY)
                    link: view.controller.bgImage
                    visible: view.controller.bgImage !== ""
                    TNTap { onTapped: view.controller.showImagePreview(false) }
                }
                Rectangle {
                    width: parent.width
                    height: ScreenUtil.w(120)
                    y: ScreenUtil.w(200) - height
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: view.theme.backgroundColor }
                    }
                }
                MeAvatar {
                    id: avatar
                    objectName: "personalAvatar"
                    width: ScreenUtil.w(84)
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: ScreenUtil.w(120)
                    link: view.controller.avatar
                    onTapped: view.controller.showImagePreview(true)
                }
                Text {
                    id: nickname
                    objectName: "personalName"
                    anchors.top: avatar.bottom
                    anchors.topMargin: ScreenUtil.w(8)
                    x: ScreenUtil.w(20)
                    width: parent.width - 2 * x
                    horizontalAlignment: Text.AlignHCenter
                    text: view.controller.nickname
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: view.theme.titleTextColor
                    font: TNFont.st2
                }
                Text {
                    objectName: "personalId"
                    anchors.top: nickname.bottom
                    anchors.topMargin: ScreenUtil.w(4)
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "ID:" + view.controller.userID
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font: TNFont.st5medium
                }
            }

            Row {
                x: ScreenUtil.w(16)
                spacing: view.gap
                readonly property real half: (column.width - 2 * x - spacing) / 2
                MeGradientButton {
                    objectName: "entry_personal_homepage"
                    width: parent.half
                    label: Lang.t("personal_homepage")
                    onClicked: view.controller.itemClick("personal_homepage")
                }
                MeGradientButton {
                    objectName: "entry_edit_setting"
                    width: parent.half
                    label: Lang.t("edit_setting")
                    onClicked: view.controller.itemClick("edit_setting")
                }
            }
            Item { width: 1; height: view.gap }
            Divider {}
            Item { width: 1; height: view.gap }

            Row {
                x: ScreenUtil.w(16)
                spacing: view.gap
                readonly property real half: (column.width - 2 * x - spacing) / 2
                // The assets card: level and paid points.
                Rectangle {
                    id: assets
                    objectName: "entry_my_assets"
                    width: parent.half
                    height: ScreenUtil.w(110)
                    radius: ScreenUtil.w(12)
                    color: assetsHover.hovered ? Qt.lighter(view.theme.widgetColor, 1.15) : view.theme.widgetColor
                    property real shownPoints: Number(view.controller.creditPaid) || 0
                    Behavior on shownPoints { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                    Text {
                        x: ScreenUtil.w(14); y: ScreenUtil.w(12)
                        text: Lang.t("my_assets")
                        textFormat: Text.PlainText
                        color: view.theme.titleTextColor
                        font: TNFont.st4
                    }
                    GradientText {
                        objectName: "personalLevel"
                        x: ScreenUtil.w(14); y: ScreenUtil.w(40)
                        text: "Lv." + view.controller.level
                        font: TNFont.st2
                    }
                    GradientText {
                        objectName: "personalPoints"
                        anchors { right: arrow.left; rightMargin: ScreenUtil.w(6); verticalCenter: arrow.verticalCenter }
                        text: Math.round(assets.shownPoints).toString()
                        font: TNFont.st3
                    }
                    TintedIcon {
                        id: arrow
                        anchors { right: parent.right; bottom: parent.bottom; margins: ScreenUtil.w(12) }
                        width: ScreenUtil.w(16); height: width
                        source: "qrc:/assets/images/enterIcon.svg"
                        color: view.theme.secondaryTextColor
                    }
                    HoverHandler { id: assetsHover; cursorShape: Qt.PointingHandCursor }
                    TNTap { onTapped: view.controller.itemClick("my_assets") }
                }
                MeEntryCard {
                    objectName: "entry_creation_station"
                    width: parent.half
                    height: ScreenUtil.w(110)
                    title: Lang.t("creation_station")
                    onClicked: view.controller.itemClick("creation_station")
                }
            }
            Item { width: 1; height: view.gap }
            Divider {}
            Item { width: 1; height: view.gap }

            Grid {
                x: ScreenUtil.w(16)
                columns: 2
                spacing: view.gap
                readonly property real half: (column.width - 2 * x - spacing) / 2
                MeEntryCard {
                    objectName: "entry_draft_box"
                    width: parent.half; height: ScreenUtil.w(80)
                    title: Lang.t("draft_box")
                    corner: "qrc:/assets/images/aichat_archive.svg"
                    cornerSize: ScreenUtil.w(24)
                    onClicked: view.controller.itemClick("draft_box")
                }
                MeEntryCard {
                    objectName: "entry_create_role"
                    width: parent.half; height: ScreenUtil.w(80)
                    title: Lang.t("create_role")
                    corner: "qrc:/assets/images/createRBT.svg"
                    cornerSize: ScreenUtil.w(24)
                    onClicked: view.controller.itemClick("create_role")
                }
                MeEntryCard {
                    objectName: "entry_my_role"
                    width: parent.half; height: ScreenUtil.w(80)
                    title: Lang.t("my_role")
                    onClicked: view.controller.itemClick("my_role")
                }
                MeEntryCard {
                    objectName: "entry_my_scene"
                    width: parent.half; height: ScreenUtil.w(80)
                    title: Lang.t("my_scene")
                    onClicked: view.controller.itemClick("my_scene")
                }
            }
            Item { width: 1; height: view.gap }
            MeEntryCard {
                objectName: "entry_system_settings"
                x: ScreenUtil.w(16)
                width: column.width - 2 * x
                height: ScreenUtil.w(52)
                title: Lang.t("system_settings")
                onClicked: view.controller.itemClick("system_settings")
            }
            // Clears the floating tab bar.
            Item { width: 1; height: ScreenUtil.w(120) }
        }
    }

    component Divider: Rectangle {
        x: ScreenUtil.w(16)
        width: view.width - 2 * x
        height: 1
        color: Qt.rgba(view.theme.white.r, view.theme.white.g, view.theme.white.b, 0.1)
    }
}
