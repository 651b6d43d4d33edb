pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Communities

// The community tab: an error view with a retry, the join screen, or the current community with
// its header and its topics in foldable sections; administrators get the rail of their
// communities on the left.
Item {
    id: view
    required property CommunityHomeController controller
    readonly property var theme: ThemManger.theme
    // Room for the floating bottom bar of the root page.
    readonly property real bottomInset: ScreenUtil.w(110)

    Rectangle {
        anchors.fill: parent
        color: view.theme.backgroundColor
    }

    EmptyView {
        objectName: "communityErrorView"
        visible: view.controller.tabState === 0
        anchors.fill: parent
        space: 120
        message: Lang.t("error_occurred_please_retry")
        showButton: true
        buttonTitle: Lang.t("reload_data")
        onTapped: view.controller.reload()
    }

    CommunityLessView {
        objectName: "communityJoinScreen"
        anchors.fill: parent
        visible: view.controller.tabState === 1
        controller: view.controller
        bottomInset: view.bottomInset
        onVisibleChanged: view.controller.joinScreenVisibilityChanged()
    }

    Item {
        id: community
        objectName: "communityView"
        anchors.fill: parent
        visible: view.controller.tabState === 2

        CommunityRail {
            id: rail
            visible: view.controller.isAdmin
            width: visible ? ScreenUtil.w(66) : 0
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; bottomMargin: view.bottomInset }
            controller: view.controller
        }

        TNRefreshList {
            id: topics
            objectName: "topicList"
            anchors { left: rail.right; right: parent.right; top: parent.top; bottom: parent.bottom }
            enableLoad: false
            model: view.controller.rows
            header: CommunityHeader {
                width: topics.width
                controller: view.controller
                stretch: topics.pullDistance
            }
            footer: Item { width: 1; height: view.bottomInset }
            onRefreshRequested: view.controller.refreshGroupData()
            // A community shown anew starts at its header.
            onVisibleChanged: if (visible) topics.positionViewAtBeginning()
            Connections {
                target: view.controller
                function onRefreshFinished() {
                    if (topics.refreshing)
                        topics.refreshState.refreshCompleted()
                }
                function onCurrentGroupChanged() {
                    if (!topics.moving)
                        topics.positionViewAtBeginning()
                }
            }
            delegate: TopicListRow {
                width: topics.width
                isDoNotDisturb: view.controller.isDoNotDisturb
                onSectionTapped: label => view.controller.toggleSection(label)
                onTopicTapped: topicID => view.controller.toTopicChatPage(topicID)
            }
        }

        // Users who are not administrators keep the community's name in view while the list scrolls.
        Rectangle {
            objectName: "communityPinnedBar"
            anchors { left: topics.left; right: topics.right; top: parent.top }
            height: ScreenUtil.w(52)
            color: view.theme.backgroundColor
            readonly property real headerHeight: topics.headerItem ? topics.headerItem.height : 0
            opacity: view.controller.isAdmin ? 0 : Math.max(0, Math.min(1, (topics.contentY - topics.originY - (headerHeight - height * 2)) / height))
            visible: opacity > 0
            Text {
                anchors { left: parent.left; leftMargin: ScreenUtil.w(16); right: pinnedMenu.left; rightMargin: ScreenUtil.w(8); verticalCenter: parent.verticalCenter }
                text: view.controller.groupName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: view.theme.titleTextColor
                font: TNFont.st3
            }
            CommunityMenuButton {
                id: pinnedMenu
                anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                onTapped: view.controller.toCommunityDetaiInfoView()
            }
            MouseArea { anchors.fill: parent; z: -1 } // the list below takes no taps through the bar
        }
    }

    // Before the joined communities are known.
    Text {
        visible: view.controller.tabState === 3
        anchors.centerIn: parent
        text: Lang.t("loading")
        textFormat: Text.PlainText
        color: view.theme.captionTextColor
        font: TNFont.st5medium
    }
}
