pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Talvenor
import Talvenor.Discovery

// The page of a user-made character: header, introduction and storylines by partition, and the
// button that starts a chat.
TNBaseGetXView {
    id: view
    required property CustomCharacterPageController controller
    needAppBar: false
    readonly property real tabBarHeight: ScreenUtil.w(50)
    readonly property Flickable currentPage: tabs.currentIndex === 0 ? introFlick : storylineList

    // The other tab takes the header where it stands: as far closed, or closed at least.
    function switchTab(index) {
        if (index === tabs.currentIndex)
            return
        const offset = topHeader.offset
        const closed = topHeader.expandedHeight - topHeader.toolbarHeight
        tabs.currentIndex = index
        const page = view.currentPage
        const rest = page.originY - page.topMargin
        if (offset < closed)
            page.contentY = rest + Math.max(0, offset)
        else if (page.contentY - rest < closed)
            page.contentY = rest + closed
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        Flickable {
            id: introFlick
            objectName: "introPage"
            topMargin: topHeader.room + view.tabBarHeight
            // Never shorter than the room under the closed header, so the header always closes.
            contentHeight: Math.max(intro.implicitHeight + ScreenUtil.w(90), height - topHeader.toolbarHeight - view.tabBarHeight)
            clip: true
            Column {
                id: intro
                x: ScreenUtil.w(16)
                width: parent.width - ScreenUtil.w(32)
                spacing: ScreenUtil.w(10)
                topPadding: ScreenUtil.w(10)
                Text {
                    text: view.controller.latestActiveDate
                    textFormat: Text.PlainText
                    color: ThemManger.theme.secondaryTextColor
                    font: TNFont.st5
                }
                Flow {
                    width: parent.width
                    spacing: ScreenUtil.w(8)
                    Repeater {
                        model: view.controller.tagList
                        delegate: Item {
                            id: tagChip
                            required property string modelData
                            required property int index
                            objectName: "characterTag" + index
                            width: tagText.implicitWidth + ScreenUtil.w(16)
                            height: ScreenUtil.w(24)
                            GradientBorder { anchors.fill: parent; radius: ScreenUtil.w(6) }
                            GradientText { id: tagText; anchors.centerIn: parent; text: tagChip.modelData; font: TNFont.st7 }
                            TNTap { onTapped: view.controller.toSearchPageByTag(tagChip.modelData) }
                        }
                    }
                }
                Text {
                    width: parent.width
                    text: view.controller.introLines
                    textFormat: Text.PlainText
                    color: ThemManger.theme.secondaryTextColor
                    font: TNFont.st5
                }
                Text {
                    width: parent.width
                    text: view.controller.shownDesc
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: ThemManger.theme.bodyColor
                    font: TNFont.st4
                }
            }
        }

        Item {
            TNRefreshList {
                id: storylineList
                objectName: "storylineList"
                anchors.fill: parent
                enableLoad: false
                headerRoom: topHeader.room + view.tabBarHeight + chips.height
                // Room enough below a short list for the header to close.
                bottomMargin: Math.max(ScreenUtil.w(80), height - topHeader.toolbarHeight - view.tabBarHeight - contentHeight)

                model: view.controller.visibleList
                onRefreshRequested: {
                    view.controller.getData()
                    storylineList.refreshState.refreshCompleted()
                }
                delegate: CustomCharacterItem {
                    id: storylineCard
                    required property var row
                    objectName: "storylineCard"
                    width: storylineList.width
                    bg: storylineCard.row.bg || ""
                    name: storylineCard.row.name || ""
                    desc: storylineCard.row.desc || ""
                    index: storylineCard.row.index || ""
                    onTapped: view.controller.openStoryline(storylineCard.row.index || "", storylineCard.row.name || "")
                }
            }
        }
    }

    TNCollapsingHeader {
        id: topHeader
        objectName: "characterHeader"
        flickable: view.currentPage
        expandedHeight: ScreenUtil.w(250)
        title: view.controller.shownName || view.controller.modelID
        fraction: view.controller.headerFraction
        onOffsetChanged: view.controller.scrolled(offset)
        backObjectName: "characterBack"
        actions: [
            Item {
                id: moreAction
                objectName: "characterMore"
                width: ScreenUtil.w(40)
                height: topHeader.toolbarHeight
                // On a round plate like the back button's, so it reads over any picture.
                Rectangle {
                    anchors.centerIn: parent
                    width: ScreenUtil.w(40)
                    height: width
                    radius: width / 2
                    color: ThemManger.theme.overlayButtonColor
                }
                TintedIcon {
                    anchors.centerIn: parent
                    width: ScreenUtil.w(22)
                    height: width
                    source: "qrc:/assets/images/aichat_more.svg"
                    color: ThemManger.theme.titleTextColor
                }
                TNTap { onTapped: view.controller.moreTapped() }
                TNMenu {
                    id: reportMenu
                    TNMenuItem {
                        objectName: "reportCharacter"
                        text: Lang.t("report_this_character")
                        onTriggered: view.controller.toReportRole()
                    }
                }
                Connections {
                    target: view.controller
                    function onReportMenuRequested() { reportMenu.openBelow(moreAction) }
                }
            }
        ]

        // The character's picture (the packaged one while it has none), fading at its foot into
        // the page.
        TNImage {
            objectName: "characterBackground"
            anchors.fill: parent
            link: view.controller.botBg
            imagePlaceholder: "assets/images/characterDefaultBG.png"
            TNTap { onTapped: view.controller.showImagePreview(false) }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.45; color: "transparent" }
                GradientStop { position: 1; color: ThemManger.theme.backgroundColor }
            }
        }
        TNAvatar {
            id: avatar
            x: ScreenUtil.w(16)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(8)
            width: ScreenUtil.w(70)
            height: width
            link: view.controller.shownAvatar
            name: view.controller.shownName
            TNTap { onTapped: view.controller.showImagePreview(true) }
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: reward.left
            anchors.rightMargin: ScreenUtil.w(8)
            anchors.verticalCenter: avatar.verticalCenter
            Text {
                objectName: "characterName"
                width: parent.width
                text: view.controller.shownName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: ThemManger.theme.titleTextColor
                font: TNFont.st2
                TNTap { onLongPressed: view.controller.copyText(view.controller.shownName) }
            }
            Text {
                width: parent.width
                text: "ID:" + view.controller.modelID
                textFormat: Text.PlainText
                color: ThemManger.theme.secondaryTextColor
                font: TNFont.st5
                TNTap { onLongPressed: view.controller.copyText(view.controller.modelID) }
            }
            Text {
                objectName: "characterAuthor"
                width: parent.width
                text: "By:[" + view.controller.authorID + "] " + view.controller.authorName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: ThemManger.theme.bodyColor
                font: TNFont.st5
                TNTap { onTapped: view.controller.toAuthorPage() }
            }
        }
        Item {
            id: reward
            objectName: "characterReward"
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(16)
            anchors.verticalCenter: avatar.verticalCenter
            width: rewardColumn.implicitWidth
            height: rewardColumn.implicitHeight
            Column {
                id: rewardColumn
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: ScreenUtil.w(26)
                    height: width
                    source: "qrc:/assets/images/rewardIcon.svg"
                }
                GradientText { text: Lang.t("reward"); font: TNFont.st5 }
            }
            TNTap { onTapped: view.controller.openReward() }
        }
    }

    // The tab bar under the header; it stays under the toolbar once the header has closed.
    Rectangle {
        id: tabBar
        objectName: "characterTabBar"
        y: topHeader.height
        z: 2
        width: parent.width
        height: view.tabBarHeight
        color: ThemManger.theme.backgroundColor
        Rectangle {
            objectName: "stickyTabBarEdge"
            visible: view.controller.showStickyTabBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: ThemManger.theme.captionTextColor
            opacity: 0.3
        }
        Row {
            id: tabs
            objectName: "characterTabs"
            property int currentIndex: 0
            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height
            spacing: ScreenUtil.w(40)
            Repeater {
                model: ["introduction", "storyline"]
                delegate: Item {
                    id: tabTitle
                    required property string modelData
                    required property int index
                    objectName: tabTitle.index === 0 ? "introTab" : "storylineTab"
                    width: tabLabel.implicitWidth + ScreenUtil.w(8)
                    height: tabs.height
                    Text {
                        id: tabLabel
                        anchors.centerIn: parent
                        text: Lang.t(tabTitle.modelData)
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        opacity: tabs.currentIndex === tabTitle.index ? 1 : 0.5
                        font: TNFont.st3medium
                    }
                    Rectangle {
                        visible: tabs.currentIndex === tabTitle.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                        width: ScreenUtil.w(20)
                        height: 3
                        radius: 1.5
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                        }
                    }
                    TNTap { onTapped: view.switchTab(tabTitle.index) }
                }
            }
        }
    }

    TnGradientButton {
        objectName: "goChat"
        visible: view.controller.groupTitles.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(20)
        title: Lang.t("go_chat")
        onTapped: view.controller.toChat("")
    }

    // The storyline tab's partitions, under the tab bar.
    ListView {
        id: chips
        objectName: "categoryRow"
        y: tabBar.y + tabBar.height
        z: 2
        visible: tabs.currentIndex === 1
        width: parent.width
        height: ScreenUtil.w(40)
        orientation: ListView.Horizontal
        spacing: ScreenUtil.w(8)
        leftMargin: ScreenUtil.w(16)
        model: view.controller.groupTitles
        Rectangle {
            parent: chips
            z: -1
            anchors.fill: parent
            color: ThemManger.theme.backgroundColor
        }
        delegate: CatogaryItem {
            id: categoryChip
            required property string modelData
            required property int index
            objectName: "categoryChip" + categoryChip.index
            y: (ScreenUtil.w(40) - height) / 2
            title: categoryChip.modelData
            isSelected: view.controller.selectedCategoryIndex === categoryChip.index
            onTapped: view.controller.cantoryItemClick(categoryChip.index)
        }
    }
}
