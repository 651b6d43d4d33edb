pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Talvenor
import Talvenor.Conversations

// The chats tab: AI conversations and conversations with people in two tabs, under a header
// that leads to the notices and the contacts.
TNBaseGetXView {
    id: view
    required property ChatListPageController controller
    needAppBar: false
    readonly property AnnouncementController notices: controller.notices

    Item {
        id: header
        objectName: "chatListHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        Row {
            id: tabs
            anchors.left: parent.left
            anchors.leftMargin: ScreenUtil.w(15)
            anchors.bottom: parent.bottom
            height: parent.height
            spacing: ScreenUtil.w(20)
            Repeater {
                model: ["role_chat", "friend_chat"]
                delegate: Item {
                    id: tab
                    required property string modelData
                    required property int index
                    width: label.implicitWidth
                    height: tabs.height
                    objectName: "chatTab" + index
                    Text {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        text: Lang.t(tab.modelData)
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        opacity: view.controller.currentTab === tab.index ? 1.0 : 0.5
                        font.pixelSize: ScreenUtil.sp(18)
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        visible: view.controller.currentTab === tab.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: ScreenUtil.w(6)
                        width: ScreenUtil.w(20)
                        height: ScreenUtil.w(3)
                        radius: height / 2
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                        }
                    }
                    TNTap { onTapped: view.controller.currentTab = tab.index }
                }
            }
        }
        Rectangle {
            objectName: "friendTabDot"
            visible: view.controller.hasUnreadFriendMessage
            anchors.left: tabs.right
            anchors.top: tabs.top
            anchors.topMargin: ScreenUtil.w(10)
            width: ScreenUtil.w(10)
            height: width
            radius: width / 2
            color: "#FF3B30"
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(15)
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenUtil.w(10)
            Item {
                objectName: "noticesEntry"
                width: ScreenUtil.w(26)
                height: width
                TintedIcon {
                    anchors.fill: parent
                    source: "qrc:/assets/images/announcement.svg"
                    color: ThemManger.theme.titleTextColor
                }
                Rectangle {
                    objectName: "noticesBadge"
                    visible: view.notices !== null && view.notices.hasUnread
                    anchors.right: parent.right
                    anchors.top: parent.top
                    width: ScreenUtil.w(8)
                    height: width
                    radius: width / 2
                    color: "#FF3B30"
                }
                TNTap { onTapped: view.controller.toAnnounceView() }
            }
            Item {
                objectName: "contactsEntry"
                width: ScreenUtil.w(26)
                height: width
                TintedIcon {
                    anchors.fill: parent
                    source: "qrc:/assets/images/contacts.svg"
                    color: ThemManger.theme.titleTextColor
                }
                Rectangle {
                    objectName: "contactsBadge"
                    visible: view.controller.hasFriendApplication
                    anchors.right: parent.right
                    anchors.top: parent.top
                    width: ScreenUtil.w(8)
                    height: width
                    radius: width / 2
                    color: "#FF3B30"
                }
                TNTap { onTapped: view.controller.toContactPage() }
            }
        }
    }

    StackLayout {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: view.controller.currentTab

        ConversationTab {
            controller: view.controller
            conversations: view.controller.roleList
            name: "roleChat"
        }
        // The people tab is built when first shown and kept from then on.
        Loader {
            id: friendTab
            active: false
            function showOnce() {
                if (view.controller.currentTab === 1)
                    friendTab.active = true
            }
            Connections {
                target: view.controller
                enabled: !friendTab.active
                function onCurrentTabChanged() { friendTab.showOnce() }
            }
            Component.onCompleted: {
                setSource(Qt.resolvedUrl("ConversationTab.qml"), {
                    controller: view.controller, conversations: view.controller.friendList, name: "friendChat"
                })
                showOnce()
            }
        }
    }
}
