pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The storylines of a character or scene: partition chips over the cards; the card the chat
// follows is framed. A pull down reloads; the author deletes a card by swiping it open.
TNBaseGetXView {
    id: root
    required property ChatStorylinePageController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("storyline")
    barActions: [
        Text {
            objectName: "storylineCreate"
            visible: root.controller.isAuthor
            text: Lang.t("create_storyline")
            color: root.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            TNTap { onTapped: root.controller.create() }
        }
    ]

    ListView {
        id: chips
        objectName: "storylineChips"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: ScreenUtil.w(10)
        height: ScreenUtil.w(40)
        orientation: ListView.Horizontal
        spacing: ScreenUtil.w(8)
        clip: true
        model: root.controller.categories
        delegate: Rectangle {
            id: chip
            required property string modelData
            required property int index
            readonly property bool selected: index === root.controller.selectedCategory
            objectName: "storylineChip_" + index
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            height: ScreenUtil.w(28)
            width: label.implicitWidth + ScreenUtil.w(24)
            radius: height / 2
            color: selected ? "transparent" : root.theme.widgetColor
            gradient: selected ? selectedGradient : null
            Gradient {
                id: selectedGradient
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.theme.gradientBStart }
                GradientStop { position: 1; color: root.theme.gradientBEnd }
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: chip.modelData
                textFormat: Text.PlainText
                color: chip.selected ? root.theme.onMainColor : root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(13)
            }
            TNTap { onTapped: root.controller.cantoryItemClick(chip.index) }
        }
    }

    ListView {
        id: cards
        objectName: "storylineCards"
        anchors.top: chips.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: ScreenUtil.w(6)
        clip: true
        spacing: ScreenUtil.w(10)
        model: root.controller.visibleStoryLines
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: if (contentY < originY - ScreenUtil.w(60)) root.controller.getData()
        bottomMargin: ScreenUtil.w(60)
        delegate: StorylineCard {
            required property var modelData
            required property int index
            objectName: "storylineCard_" + index
            width: cards.width
            entry: modelData
            swipeable: root.controller.isAuthor
            onTapped: root.controller.itemClick(index)
            onDeleteTapped: root.controller.deleteItem(index)
        }
    }

    // The storyline's detail, over the page, before the chat switches to it.
    ChatStoryDetailView {
        anchors.fill: parent
        visible: root.controller.detail !== null
        dialog: root.controller.detail
        onClosed: root.controller.closeDetail()
    }
}
