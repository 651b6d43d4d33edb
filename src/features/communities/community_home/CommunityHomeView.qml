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
            width: view.controller.isAdmin ? ScreenUtil.w(66) : 0
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; bottomMargin: view.bottomInset }
            controller: view.controller
        }

        TNRefreshList {
            id: topics
            objectName: "topicList"
            anchors { left: rail.right; right: parent.right; top: parent.top; bottom: parent.bottom }
            enableLoad: false
            // The header lies over the list's top margin and folds as the list scrolls; the
            // refresh control has its strip under it.
            topMargin: header.fullHeight + controlRoom
            refreshControlTop: header.height
            bottomMargin: view.bottomInset
            model: view.controller.rows
            // How far the list has scrolled past its start (negative while pulled down).
            readonly property real scrolled: contentY + topMargin
            onRefreshRequested: view.controller.refreshGroupData()
            Connections {
                target: view.controller
                // A community shown anew starts at its header; a page closed over it, or another
                // tab left, finds it where it was.
                function onTabStateChanged() {
                    if (view.controller.tabState === 2)
                        toStart.restart()
                }
                function onRefreshFinished() {
                    if (topics.refreshing)
                        topics.refreshState.refreshCompleted()
                }
                function onCurrentGroupChanged() {
                    if (!topics.moving)
                        toStart.restart()
                }
            }
            // Back to the start once the rows of the new state are laid out.
            Timer {
                id: toStart
                interval: 0
                onTriggered: topics.positionViewAtBeginning()
            }
            delegate: TopicListRow {
                width: topics.width
                isDoNotDisturb: view.controller.isDoNotDisturb
                onSectionTapped: label => view.controller.toggleSection(label)
                onTopicTapped: topicID => view.controller.toTopicChatPage(topicID)
            }
        }

        // Pinned (folded to a bar) for users who are not administrators; scrolling away with the
        // list for administrators.
        CommunityHeader {
            id: header
            anchors { left: topics.left; right: topics.right }
            controller: view.controller
            scrolled: topics.scrolled
            pinned: !view.controller.isAdmin
        }
    }

    // Before the joined communities are known.
    Text {
        visible: view.controller.tabState === 3
        anchors.centerIn: parent
        text: Lang.t("loading")
        textFormat: Text.PlainText
        color: view.theme.secondaryTextColor
        font: TNFont.st5medium
    }
}
