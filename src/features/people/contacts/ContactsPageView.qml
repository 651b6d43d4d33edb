import QtQuick
import Talvenor
import Talvenor.People

// The address book: requests with their badge, the block list, the service accounts and the
// friends with their online state; the bar action leads to the friend search.
TNBaseGetXView {
    id: view
    required property ContactsPageController controller
    pageName: Lang.t("address_book")
    readonly property var theme: ThemManger.theme
    barActions: [
        TintedIcon {
            objectName: "searchFriendAction"
            width: ScreenUtil.w(22)
            height: ScreenUtil.w(21)
            source: "qrc:/assets/images/add.png"
            color: ThemManger.theme.titleTextColor
            fillMode: Image.PreserveAspectFit
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.openSearch() }
        }
    ]

    TNRefreshList {
        id: list
        objectName: "contactsList"
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(15)
        anchors.rightMargin: ScreenUtil.w(15)
        enableLoad: false
        onRefreshRequested: view.controller.onRefresh()
        Connections {
            target: view.controller
            function onRefreshFinished(ok) {
                if (!list.refreshing)
                    return
                if (ok)
                    list.refreshState.refreshCompleted()
                else
                    list.refreshState.refreshFailed()
            }
        }
        // The header, rows and footer are made by the view in their own contexts, where the pragma
        // that binds components to this file (ComponentBehavior: Bound) breaks the header and
        // footer; the 6.4 linter reports the ids they read as unqualified, and they resolve at
        // run time.
        // qmllint disable unqualified
        header: Column {
            width: ListView.view ? ListView.view.width : 0
            spacing: ScreenUtil.w(10)
            // Room for the list's refresh control above the first entry's badge.
            Item { width: 1; height: ScreenUtil.w(26) }
            PeopleEntryBar {
                width: parent.width
                objectName: "friendRequestEntry"
                label: Lang.t("friend_request")
                badge: view.controller.pendingRequestCount
                onTapped: view.controller.showFriendApplyList()
            }
            PeopleEntryBar {
                width: parent.width
                objectName: "blockListEntry"
                label: Lang.t("blacklist")
                onTapped: view.controller.openBlockList()
            }
            PeopleHeading { text: Lang.t("official_customer_service"); visible: view.controller.serviceAccounts.length > 0 }
            Repeater {
                model: view.controller.serviceAccounts
                delegate: ContactListItemcell {
                    required property var modelData
                    objectName: "serviceRow_" + modelData.userID
                    width: parent.width
                    avatar: modelData.avatar
                    userID: modelData.userID
                    name: modelData.name
                    signature: modelData.signature
                    showStatus: true
                    status: modelData.status
                    onTapped: view.controller.openServiceAccount(modelData.userID)
                }
            }
            PeopleHeading { text: Lang.t("address_list") }
        }
        model: view.controller.friends
        spacing: ScreenUtil.w(10)
        delegate: ContactListItemcell {
            id: row
            required property var modelData
            objectName: "friendRow_" + modelData.userID
            width: ListView.view.width
            avatar: modelData.avatar
            userID: modelData.userID
            name: modelData.name
            signature: modelData.signature
            showStatus: true
            status: modelData.status
            onTapped: view.controller.openFriend(modelData.userID)
        }
        footer: Item {
            width: ListView.view ? ListView.view.width : 0
            height: view.controller.friends.length === 0 ? ScreenUtil.w(60) : ScreenUtil.w(20)
            Text {
                anchors.centerIn: parent
                visible: view.controller.friends.length === 0
                text: Lang.t("no_friends_yet")
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font: TNFont.st5medium
            }
        }
        // qmllint enable unqualified
    }
}
