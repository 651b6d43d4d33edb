pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Discovery

// A scene: its picture and name, author, date, tags, introduction and storylines by partition;
// for its author the menu (edit, delete), swipeable storyline rows and the creation entry.
TNBaseGetXView {
    id: view
    required property SceneDetailController controller
    needAppBar: false
    pageName: controller.sceneName

    property bool unfolded: false

    Flickable {
        id: page
        objectName: "sceneDetailPage"
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onMovementStarted: {
            for (let i = 0; i < rows.count; ++i) {
                const row = rows.itemAt(i) as SwipeDelegate
                if (row)
                    row.swipe.close()
            }
        }
        Column {
            id: column
            width: page.width
            Item {
                id: header
                width: parent.width
                height: ScreenUtil.w(250)
                clip: true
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
                    link: view.controller.bg
                    imagePlaceholder: "assets/images/characterDefaultBG.png"
                    opacity: 1 - Math.min(1, Math.max(0, page.contentY / ScreenUtil.w(194)))
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: ScreenUtil.w(160)
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: ThemManger.theme.backgroundColor }
                    }
                    TNTap { onTapped: view.controller.showImagePreview() }
                }
                Text {
                    objectName: "sceneName"
                    x: ScreenUtil.w(20)
                    width: parent.width - ScreenUtil.w(40)
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 5
                    text: view.controller.sceneName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemManger.theme.titleTextColor
                    font: TNFont.st2heavy
                    TNTap { onLongPressed: view.controller.copyText(view.controller.sceneName) }
                }
            }
            Column {
                x: ScreenUtil.w(20)
                width: parent.width - ScreenUtil.w(40)
                spacing: 2
                Text {
                    objectName: "sceneAuthor"
                    width: parent.width
                    text: "By:[" + view.controller.authorID + "]" + view.controller.authorName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemManger.theme.bodyColor
                    font: TNFont.st5
                    TNTap { onTapped: view.controller.toAuthorPage() }
                }
                Text {
                    visible: view.controller.latestActiveDate !== ""
                    text: view.controller.latestActiveDate
                    textFormat: Text.PlainText
                    color: ThemManger.theme.secondaryTextColor
                    font: TNFont.st6
                }
                Flow {
                    width: parent.width
                    topPadding: 6
                    spacing: ScreenUtil.w(12)
                    Repeater {
                        model: view.controller.tags
                        delegate: Item {
                            id: tagChip
                            required property string modelData
                            required property int index
                            objectName: "sceneTag" + tagChip.index
                            width: tagText.implicitWidth + ScreenUtil.w(16)
                            height: ScreenUtil.w(24)
                            GradientBorder { anchors.fill: parent; radius: 4 }
                            GradientText { id: tagText; anchors.centerIn: parent; text: tagChip.modelData; font: TNFont.st7 }
                            TNTap { onTapped: view.controller.toSearchPageByTag(tagChip.modelData) }
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: introTitle.implicitHeight + ScreenUtil.w(8)
                    Text {
                        id: introTitle
                        anchors.bottom: parent.bottom
                        text: Lang.t("intro_text")
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        font: TNFont.st3medium
                    }
                    Text {
                        objectName: "sceneId"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        text: "ID:" + view.controller.sceneID
                        textFormat: Text.PlainText
                        color: ThemManger.theme.secondaryTextColor
                        font: TNFont.st6
                        TNTap { onLongPressed: view.controller.copyText(view.controller.sceneID) }
                    }
                }
                Item {
                    width: parent.width
                    height: intro.height + ScreenUtil.w(10)
                    clip: true
                    Behavior on height { NumberAnimation { duration: 450 } }
                    Text {
                        id: intro
                        objectName: "sceneIntroduction"
                        anchors.left: parent.left
                        anchors.right: fold.left
                        anchors.rightMargin: ScreenUtil.w(6)
                        text: view.controller.introduction
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: view.unfolded ? 1000 : 4
                        elide: Text.ElideRight
                        color: ThemManger.theme.bodyColor
                        font: TNFont.st5
                    }
                    Text {
                        id: fold
                        objectName: "sceneIntroFold"
                        visible: intro.truncated || view.unfolded
                        anchors.right: parent.right
                        anchors.bottom: intro.bottom
                        text: view.unfolded ? "\u25B2" : "\u25BC"
                        textFormat: Text.PlainText
                        color: ThemManger.theme.secondaryTextColor
                        font: TNFont.st6
                        TNTap { onTapped: view.unfolded = !view.unfolded }
                    }
                }
            }
            ListView {
                id: chips
                objectName: "scenePartitions"
                x: ScreenUtil.w(10)
                width: parent.width - ScreenUtil.w(20)
                height: view.controller.groupTitles.length > 0 ? ScreenUtil.w(40) + 10 : 0
                orientation: ListView.Horizontal
                spacing: ScreenUtil.w(8)
                clip: true
                model: view.controller.groupTitles
                delegate: Item {
                    id: chipSlot
                    required property string modelData
                    required property int index
                    // An empty partition shows no chip.
                    width: chipSlot.modelData === "" ? 0 : chip.implicitWidth
                    height: ScreenUtil.w(40)
                    CatogaryItem {
                        id: chip
                        objectName: "scenePartition" + chipSlot.index
                        visible: chipSlot.modelData !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        index: chipSlot.index
                        title: chipSlot.modelData
                        isSelected: view.controller.selectedIndex === chipSlot.index
                        onTapped: view.controller.storyCategoryItemClick(chipSlot.index)
                    }
                }
            }
            Repeater {
                id: rows
                model: view.controller.shownList
                delegate: TNSwipeRow {
                    id: storyRow
                    required property var row
                    required property int index
                    objectName: "sceneStoryline_" + (storyRow.row.index || "")
                    width: column.width
                    height: ScreenUtil.w(170)
                    padding: 0
                    actions: view.controller.isOwner
                             ? [{ action: "delete", text: Lang.t("delete"), color: ThemManger.theme.gradientBEnd }] : []
                    onActionTriggered: view.controller.deleteItem(storyRow.index)
                    onTapped: view.controller.storylineItemClick(storyRow.index)
                    background: Item {}
                    contentItem: CustomCharacterItem {
                        bg: storyRow.row.bg || ""
                        name: storyRow.row.name || ""
                        desc: storyRow.row.desc || ""
                        index: storyRow.row.index || ""
                        tappable: false
                    }
                }
            }
            Item {
                visible: view.controller.isOwner
                width: parent.width
                // Sized by the owner rule, not by `visible`: that also turns false while the page
                // is hidden under another one, and the list would return to its top meanwhile.
                height: view.controller.isOwner ? createBox.height + emptyHint.height + ScreenUtil.w(20) : 0
                Rectangle {
                    id: createBox
                    objectName: "sceneCreateStoryline"
                    x: ScreenUtil.w(20)
                    y: ScreenUtil.w(10)
                    width: parent.width - ScreenUtil.w(40)
                    height: ScreenUtil.w(120)
                    radius: 8
                    color: ThemManger.theme.widgetColor
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - ScreenUtil.w(20)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: Lang.t("clickToCreateScenarioStoryline")
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        font: TNFont.st4
                    }
                    TNTap { onTapped: view.controller.toCreateStoryline() }
                }
                Text {
                    id: emptyHint
                    objectName: "sceneEmptyHint"
                    visible: view.controller.shownList.count === 0
                    anchors.top: createBox.bottom
                    anchors.topMargin: 6
                    x: ScreenUtil.w(20)
                    width: parent.width - ScreenUtil.w(40)
                    // By the list itself: the effective visibility also follows the page's own.
                    height: view.controller.shownList.count === 0 ? implicitHeight : 0
                    wrapMode: Text.Wrap
                    text: "*" + Lang.t("completeBasicStorylineForScenarioID")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.secondaryTextColor
                    font: TNFont.st6
                }
            }
        }
    }

    // The bar: back, and the author's menu or the report button.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: ThemManger.theme.backgroundColor
        opacity: Math.min(1, Math.max(0, page.contentY / ScreenUtil.w(194)))
    }
    TnBaseSliverAppbarBackIcon { objectName: "sceneBack" }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 8
        spacing: 8
        Rectangle {
            id: ownerButton
            objectName: "sceneOwnerMenu"
            visible: view.controller.previewIsSelf
            width: 40
            height: 40
            radius: 8
            color: ThemManger.theme.overlayButtonColor
            Text {
                anchors.centerIn: parent
                text: "\u22EF"
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: 22
            }
            MouseArea { anchors.fill: parent; onClicked: view.controller.showDelet() }
            TNMenu {
                id: ownerMenu
                TNMenuItem {
                    objectName: "sceneDeleteScene"
                    text: Lang.t("delete_scene")
                    onTriggered: view.controller.showDeletWarning()
                }
                TNMenuItem {
                    objectName: "sceneEditCard"
                    text: Lang.t("editProfileCard")
                    onTriggered: view.controller.toEditScene()
                }
            }
            Connections {
                target: view.controller
                function onOwnerMenuRequested() { ownerMenu.openBelow(ownerButton) }
            }
        }
        Rectangle {
            id: reportButton
            objectName: "sceneReport"
            visible: view.controller.sceneLoaded && !view.controller.isOwner
            width: 40
            height: 40
            radius: 8
            color: ThemManger.theme.overlayButtonColor
            Text {
                anchors.centerIn: parent
                text: "\u22EF"
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: 22
            }
            MouseArea { anchors.fill: parent; onClicked: reportMenu.openBelow(reportButton) }
            TNMenu {
                id: reportMenu
                TNMenuItem {
                    objectName: "sceneReportItem"
                    text: Lang.t("report_this_scene")
                    onTriggered: view.controller.toReportScene()
                }
            }
        }
    }
}
