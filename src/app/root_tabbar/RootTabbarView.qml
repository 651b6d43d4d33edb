import QtQuick
import QtQuick.Layouts
import Talvenor

// Five kept-alive tabs under a floating bar of round icon buttons.
TNBaseGetXView {
    id: view
    required property RootTabbarController controller
    needScaffold: false

    readonly property var tabs: [
        { title: "tab_chats", icon: "qrc:/assets/images/chat.svg", w: 33, h: 22, view: "" },
        { title: "tab_communities", icon: "qrc:/assets/images/community_icon.svg", w: 35, h: 22, view: "" },
        { title: "tab_official", icon: "qrc:/assets/images/OfficalAISquare.svg", w: 32, h: 22, view: "" },
        { title: "tab_square", icon: "qrc:/assets/images/AISquare.svg", w: 32, h: 22, view: "" },
        { title: "tab_me", icon: "qrc:/assets/images/personal.svg", w: 26, h: 26, view: "" }
    ]

    Rectangle {
        anchors.fill: parent
        color: ThemManger.theme.backgroundColor
    }

    StackLayout {
        id: pages
        objectName: "rootTabPages"
        anchors.fill: parent
        currentIndex: view.controller.currentIndex
        Repeater {
            model: view.tabs
            delegate: Loader {
                required property var modelData
                required property int index
                // Every tab stays alive once built.
                active: true
                sourceComponent: index === 0 ? chatsTab : placeholderTab
                Component {
                    id: placeholderTab
                    TabPlaceholder {
                        title: Lang.t(modelData.title)
                        icon: modelData.icon
                    }
                }
            }
        }
    }

    Component {
        id: chatsTab
        ChatListPage { controller: ConversationsScreens.chatList() }
    }

    TnBottomNavbar {
        id: navbar
        objectName: "bottomNavbar"
        controller: view.controller
        items: view.tabs
        x: ScreenUtil.w(10)
        width: parent.width - ScreenUtil.w(20)
        height: ScreenUtil.w(72)
        readonly property real shownOffset: Math.max(ScreenUtil.w(8), ScreenUtil.w(28))
        y: parent.height - height - (view.controller.isShowBottomBar ? shownOffset : -ScreenUtil.w(100))
        Behavior on y { NumberAnimation { duration: 200 } }
    }
}
