import QtQuick
import QtQuick.Layouts
import Talvenor
import Talvenor.App
import Talvenor.Conversations

// Five kept-alive tabs under a floating bar of round icon buttons.
TNBaseGetXView {
    id: view
    required property RootTabbarController controller
    needScaffold: false

    readonly property var tabs: [
        { title: "tab_chats", icon: "qrc:/assets/images/chat.svg", w: 33, h: 22, page: "" },
        { title: "tab_communities", icon: "qrc:/assets/images/community_icon.svg", w: 35, h: 22, page: "CommunitiesTab.qml" },
        { title: "tab_official", icon: "qrc:/assets/images/OfficalAISquare.svg", w: 32, h: 22, page: "OfficialTab.qml" },
        { title: "tab_square", icon: "qrc:/assets/images/AISquare.svg", w: 32, h: 22, page: "SquareTab.qml" },
        { title: "tab_me", icon: "qrc:/assets/images/personal.svg", w: 26, h: 26, page: "MeTab.qml" }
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
                // A tab is built when first shown and stays alive from then on. The tabs after the
                // first come from their own files, so their pages' types load only when opened.
                function build() {
                    if (tabLoader.status !== Loader.Null || tabLoader.index !== pages.currentIndex)
                        return
                    if (tabLoader.index === 0)
                        tabLoader.sourceComponent = chatsTab
                    else
                        tabLoader.source = Qt.resolvedUrl(tabLoader.modelData.page)
                }
                Component.onCompleted: tabLoader.build()
                Connections {
                    target: pages
                    function onCurrentIndexChanged() { tabLoader.build() }
                }
            }
            // qmllint enable unqualified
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
        blurSource: pages
        x: ScreenUtil.w(10)
        width: parent.width - ScreenUtil.w(20)
        height: ScreenUtil.w(72)
        readonly property real shownOffset: Math.max(ScreenUtil.w(8), ScreenUtil.w(28))
        y: parent.height - height - (view.controller.isShowBottomBar ? shownOffset : -ScreenUtil.w(100))
        Behavior on y { NumberAnimation { duration: 200 } }
    }
}
