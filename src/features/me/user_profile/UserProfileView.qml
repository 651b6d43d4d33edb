pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The profile of the signed-in user or of another user.
TNBaseGetXView {
    id: view
    required property UserProfileController controller
    needAppBar: false
    readonly property var theme: ThemManger.theme
    // Clicks on the page's empty parts stay on this page.
    MouseArea { anchors.fill: parent; z: -1 }
    readonly property var profile: view.controller.userProfile

    Flickable {
        id: scroller
        objectName: "profileScroll"
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: view.controller.scrolled(Math.max(0, scroller.contentY))

        Column {
            id: column
            width: scroller.width

            Item {
                width: parent.width
                height: ScreenUtil.w(280)
                TNImage {
                    width: parent.width
                    height: ScreenUtil.w(210) + Math.max(0, -scroller.contentY)
                    y: Math.min(0, scroller.contentY)
                    opacity: 1 - view.controller.headerOpacity
                    link: view.profile.bg_profile || ""
                    TNTap {
                        enabled: !menu.visible
                        onTapped: view.controller.showImagePreview(false)
                    }
                }
                Rectangle {
                    width: parent.width
                    height: ScreenUtil.w(120)
                    y: ScreenUtil.w(210) - height
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: view.theme.backgroundColor }
                    }
                }
                MeAvatar {
                    id: avatar
                    width: ScreenUtil.w(84)
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: ScreenUtil.w(130)
                    link: view.profile.avatar || ""
                    enabled: !menu.visible
                    onTapped: view.controller.showImagePreview(true)
                }
                Text {
                    id: name
                    objectName: "profileName"
                    anchors.top: avatar.bottom
                    anchors.topMargin: ScreenUtil.w(8)
                    x: ScreenUtil.w(20)
                    width: parent.width - 2 * x
                    horizontalAlignment: Text.AlignHCenter
                    text: view.profile.name || ""
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: view.theme.titleTextColor
                    font: TNFont.st2
                }
                Text {
                    objectName: "profileId"
                    anchors.top: name.bottom
                    anchors.topMargin: ScreenUtil.w(4)
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "ID:" + view.controller.userID
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font: TNFont.st5medium
                    TNTap { onLongPressed: view.controller.copuID() }
                }
            }

            // The signature, folded to four lines.
            Item {
                x: ScreenUtil.w(16)
                width: column.width - 2 * x
                height: signature.height + ScreenUtil.w(12)
                Behavior on height { NumberAnimation { duration: 450 } }
                clip: true
                Text {
                    id: signature
                    objectName: "profileSignature"
                    width: parent.width - ScreenUtil.w(30)
                    text: view.profile.signature || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: view.controller.signatureExpanded ? 10000 : 4
                    elide: Text.ElideRight
                    color: view.theme.bodyColor
                    font: TNFont.st5medium
                }
                TintedIcon {
                    anchors.right: parent.right
                    width: ScreenUtil.w(16); height: width
                    source: "qrc:/assets/images/enterIcon.svg"
                    rotation: view.controller.signatureExpanded ? -90 : 90
                    color: view.theme.gradientBEnd
                    TNTap { onTapped: view.controller.signatureExpanded = !view.controller.signatureExpanded }
                }
            }

            ListRow {
                objectName: "publicRoles"
                title: Lang.t("public_role")
                items: view.controller.roleList
                round: true
                onClicked: view.controller.openRoles()
            }
            ListRow {
                objectName: "publicScenes"
                title: Lang.t("public_scene")
                items: view.controller.sceneList
                round: false
                onClicked: view.controller.openScenes()
            }
            Item { width: 1; height: ScreenUtil.w(110) }
        }
    }

    // Back and, for another user, the more menu.
    TnBaseSliverAppbarBackIcon { objectName: "profileBack" }
    Rectangle {
        id: more
        objectName: "profileMore"
        visible: !view.controller.isSelf
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(12)
        y: ScreenUtil.w(12)
        width: ScreenUtil.w(40); height: width
        radius: ScreenUtil.w(10)
        color: view.theme.overlayButtonColor
        TintedIcon {
            anchors.centerIn: parent
            width: ScreenUtil.w(22); height: width
            source: "qrc:/assets/images/aichat_more.svg"
            color: view.theme.titleTextColor
        }
        TNTap {
            onTapped: menu.showBelow(more, ["blockUser"], [view.controller.blockMenuLabel()], function(value) {
                if (value === "blockUser")
                    view.controller.blockUser()
            })
        }
    }
    // Modal, so that a tap on an entry never reaches the header below it.
    PopMenu { id: menu; modal: true; dim: false }

    // The buttons over the bottom.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(24)
        spacing: ScreenUtil.w(12)
        MeGradientButton {
            objectName: "profileEdit"
            visible: view.controller.isSelf
            width: ScreenUtil.w(300)
            label: Lang.t("edit_data")
            onClicked: view.controller.editData()
        }
        MeGradientButton {
            objectName: "profileReward"
            visible: !view.controller.isSelf
            width: ScreenUtil.w(150)
            label: Lang.t("reward")
            onClicked: view.controller.reward()
        }
        MeGradientButton {
            objectName: "profileChat"
            visible: !view.controller.isSelf
            width: ScreenUtil.w(150)
            label: view.controller.isFriend ? Lang.t("go_chat") : Lang.t("friend_add")
            onClicked: view.controller.chatToUser()
        }
    }


    component ListRow: Column {
        id: row
        property string title
        property var items: []
        property bool round: true
        signal clicked()
        x: ScreenUtil.w(16)
        width: column.width - 2 * x
        spacing: ScreenUtil.w(8)
        topPadding: ScreenUtil.w(12)
        Text {
            text: row.title
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font: TNFont.st3
        }
        Rectangle {
            width: parent.width
            height: ScreenUtil.w(96)
            radius: ScreenUtil.w(12)
            color: view.theme.widgetColor
            Row {
                id: slots
                x: ScreenUtil.w(10)
                anchors.verticalCenter: parent.verticalCenter
                readonly property real slot: (parent.width - ScreenUtil.w(46)) / 4
                Repeater {
                    model: 4
                    delegate: Column {
                        id: slot
                        required property int index
                        readonly property var item: slot.index < row.items.length ? row.items[slot.index] : null
                        width: slots.slot
                        spacing: ScreenUtil.w(4)
                        MeAvatar {
                            visible: slot.item !== null && row.round
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: ScreenUtil.w(48)
                            link: slot.item ? slot.item.picture : ""
                            name: slot.item ? slot.item.name : ""
                        }
                        TNImage {
                            visible: slot.item !== null && !row.round
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: ScreenUtil.w(64); height: ScreenUtil.w(44)
                            link: slot.item ? slot.item.picture : ""
                        }
                        Text {
                            width: parent.width - ScreenUtil.w(4)
                            horizontalAlignment: Text.AlignHCenter
                            text: slot.item ? slot.item.name : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: row.round ? 1 : 2
                            wrapMode: Text.Wrap
                            color: view.theme.bodyColor
                            font: TNFont.st6medium
                        }
                    }
                }
            }
            TintedIcon {
                anchors { right: parent.right; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
                width: ScreenUtil.w(16); height: width
                source: "qrc:/assets/images/enterIcon.svg"
                color: view.theme.secondaryTextColor
            }
            TNTap { onTapped: row.clicked() }
        }
    }
}
