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
    // The header scrolls with the page: no app bar, the round back button over the picture.
    needAppBar: false

    Item {
        id: headerArea
        width: parent.width
        height: ScreenUtil.w(170)
        // Behind a character without a picture of its own.
        Rectangle {
            anchors.fill: parent
            opacity: 0.35
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
            }
        }
        TNImage {
            anchors.fill: parent
            link: view.controller.botBg
            opacity: 0.7
            TNTap { onTapped: view.controller.showImagePreview(false) }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.4; color: "transparent" }
                GradientStop { position: 1; color: ThemManger.theme.backgroundColor }
            }
        }
        TNImage {
            id: avatar
            x: ScreenUtil.w(16)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(8)
            width: ScreenUtil.w(70)
            height: width
            link: view.controller.shownAvatar
            layer.enabled: true
            layer.effect: TNRoundedClip { radius: width / 2 }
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
        Column {
            id: reward
            objectName: "characterReward"
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(16)
            anchors.verticalCenter: avatar.verticalCenter
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: ScreenUtil.w(26)
                height: width
                source: "qrc:/assets/images/rewardIcon.svg"
            }
            GradientText { text: Lang.t("reward"); font: TNFont.st5 }
            TNTap { onTapped: view.controller.openReward() }
        }
    }

    Row {
        id: tabs
        objectName: "characterTabs"
        property int currentIndex: 0
        anchors.top: headerArea.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: ScreenUtil.w(44)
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
                TNTap { onTapped: tabs.currentIndex = tabTitle.index }
            }
        }
    }

    StackLayout {
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: tabs.currentIndex

        Flickable {
            contentHeight: intro.implicitHeight + ScreenUtil.w(90)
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
            ListView {
                id: chips
                objectName: "categoryRow"
                width: parent.width
                height: ScreenUtil.w(40)
                orientation: ListView.Horizontal
                spacing: ScreenUtil.w(8)
                leftMargin: ScreenUtil.w(16)
                model: view.controller.groupTitles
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
            TNRefreshList {
                id: storylineList
                objectName: "storylineList"
                anchors.top: chips.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                enableLoad: false
                bottomMargin: ScreenUtil.w(80)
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

    TnGradientButton {
        objectName: "goChat"
        visible: view.controller.groupTitles.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(20)
        title: Lang.t("go_chat")
        onTapped: view.controller.toChat("")
    }

    TnBaseSliverAppbarBackIcon { objectName: "characterBack" }
    Text {
        id: moreButton
        objectName: "characterMore"
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(20)
        y: ScreenUtil.w(12)
        z: 2
        text: "\u22EF"
        textFormat: Text.PlainText
        color: ThemManger.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(22)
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
            function onReportMenuRequested() { reportMenu.openBelow(moreButton) }
        }
    }
}
