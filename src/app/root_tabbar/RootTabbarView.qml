import QtQuick
import QtQuick.Layouts
import Talvenor
import Talvenor.App
import Talvenor.Communities
import Talvenor.Conversations
import Talvenor.Discovery
import Talvenor.Me

// Five kept-alive tabs under a floating bar of round icon buttons.
TNBaseGetXView {
    id: view
    required property RootTabbarController controller
    needScaffold: false

    readonly property var tabs: [
        { title: "tab_chats", empty: "tab_chats_empty", hint: "tab_chats_hint", icon: "qrc:/assets/images/chat.svg", w: 33, h: 22, view: "" },
        { title: "tab_communities", empty: "tab_communities_empty", hint: "tab_communities_hint", icon: "qrc:/assets/images/community_icon.svg", w: 35, h: 22, view: "" },
        { title: "tab_official", empty: "tab_official_empty", hint: "tab_official_hint", icon: "qrc:/assets/images/OfficalAISquare.svg", w: 32, h: 22, view: "" },
        { title: "tab_square", empty: "tab_square_empty", hint: "tab_square_hint", icon: "qrc:/assets/images/AISquare.svg", w: 32, h: 22, view: "" },
        { title: "tab_me", empty: "tab_me_empty", hint: "tab_me_hint", icon: "qrc:/assets/images/personal.svg", w: 26, h: 26, view: "" }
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
            // The 6.4 linter reports ids of this file read inside the component below as unqualified;
            // they resolve at run time. The components are made by loaders and views in their own
            // contexts, so the pragma that would declare the binding (ComponentBehavior: Bound) cannot be used.
            // qmllint disable unqualified
            delegate: Loader {
                id: tabLoader
                required property var modelData
                required property int index
                // A tab is built when first shown and stays alive from then on.
                active: false
                Component.onCompleted: if (tabLoader.index === pages.currentIndex) tabLoader.active = true
                Connections {
                    target: pages
                    function onCurrentIndexChanged() {
                        if (tabLoader.index === pages.currentIndex)
                            tabLoader.active = true
                    }
                }
                sourceComponent: tabLoader.index === 0 ? chatsTab : tabLoader.index === 1 ? communitiesTab : tabLoader.index === 2 ? officialTab : tabLoader.index === 3 ? squareTab : tabLoader.index === 4 ? meTab : placeholderTab
                Component {
                    id: placeholderTab
                    TabPlaceholder {
                        title: Lang.t(tabLoader.modelData.title)
                        heading: Lang.t(tabLoader.modelData.empty)
                        hint: Lang.t(tabLoader.modelData.hint)
                        icon: tabLoader.modelData.icon
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    Component {
        id: chatsTab
        ChatListPage { controller: ConversationsScreens.chatList() }
    }
    Component {
        id: communitiesTab
        CommunityHomeView { controller: CommunitiesScreens.home() }
    }
    Component {
        id: meTab
        PersonalView { controller: MeScreens.personal() }
    }

    Component {
        id: officialTab
        OfficialProfileView { controller: DiscoveryScreens.official() }
    }
    Component {
        id: squareTab
        AiSquareView { controller: DiscoveryScreens.square() }
    }

    TnBottomNavbar {
        id: navbar
        objectName: "bottomNavbar"
        controller: view.controller
        items: view.tabs
        blurSource: pages
        x: ScreenUtil.w(10)
        width: parent.width - ScreenUtil.w(20)
        height: ScreenUtil.w(72)
        readonly property real shownOffset: Math.max(ScreenUtil.w(8), ScreenUtil.w(28))
        y: parent.height - height - (view.controller.isShowBottomBar ? shownOffset : -ScreenUtil.w(100))
        Behavior on y { NumberAnimation { duration: 200 } }
    }
}
