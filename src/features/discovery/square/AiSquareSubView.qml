pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Discovery

// One tab of the square: search entry and filter button, the two rank banners, the list chips
// and the two lists (newest and random) side by side.
Item {
    id: page
    required property AiSquareSubController tab
    required property AiSquareController square

    Column {
        id: header
        width: parent.width
        spacing: ScreenUtil.w(10)
        Row {
            x: ScreenUtil.w(12)
            spacing: ScreenUtil.w(8)
            Rectangle {
                objectName: "squareSearchEntry"
                width: page.width - ScreenUtil.w(24) - filterButton.width - parent.spacing
                height: ScreenUtil.w(40)
                radius: height / 2
                color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.6)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: ScreenUtil.w(14)
                    spacing: ScreenUtil.w(8)
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: ScreenUtil.w(18)
                        height: width
                        source: "qrc:/assets/images/aisquare_search_icon.png"
                        color: ThemManger.theme.titleTextColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Lang.t("search")
                        textFormat: Text.PlainText
                        color: ThemManger.theme.secondaryTextColor
                        font: TNFont.st4
                    }
                }
                TNTap { onTapped: page.tab.openSearch() }
            }
            Rectangle {
                id: filterButton
                objectName: "squareFilterButton"
                width: ScreenUtil.w(40)
                height: width
                radius: width / 2
                color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.6)
                TintedIcon {
                    anchors.centerIn: parent
                    width: ScreenUtil.w(18)
                    height: width
                    source: "qrc:/assets/images/add.png"
                    color: ThemManger.theme.titleTextColor
                }
                TNTap { onTapped: page.tab.openFilterSheet() }
            }
        }
        Row {
            x: ScreenUtil.w(12)
            spacing: ScreenUtil.w(10)
            Repeater {
                model: [{ key: "hot_ranking", type: "2" }, { key: "recent_hot", type: "3" }]
                delegate: Item {
                    id: banner
                    required property var modelData
                    required property int index
                    objectName: "rankBanner" + index
                    width: (page.width - ScreenUtil.w(34)) / 2
                    height: ScreenUtil.w(64)
                    // The half-transparent plate, and the ranking's picture over it.
                    Rectangle {
                        anchors.fill: parent
                        radius: ScreenUtil.w(10)
                        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.5)
                        border.width: 1
                        border.color: Qt.rgba(banner.index === 0 ? ThemManger.theme.gradientBStart.r : ThemManger.theme.gradientBEnd.r,
                                              banner.index === 0 ? ThemManger.theme.gradientBStart.g : ThemManger.theme.gradientBEnd.g,
                                              banner.index === 0 ? ThemManger.theme.gradientBStart.b : ThemManger.theme.gradientBEnd.b, 0.5)
                    }
                    Image {
                        id: bannerPicture
                        objectName: "rankBannerPicture"
                        x: ScreenUtil.w(4)
                        width: parent.height
                        height: parent.height
                        sourceSize.width: 128
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/assets/images/" + (page.tab.isRoles ? ["squar_role_hot", "squar_role_recently"]
                                                                           : ["hot_rank", "hot_recently"])[banner.index] + ".svg"
                    }
                    Text {
                        anchors.left: bannerPicture.right
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: ScreenUtil.w(8)
                        horizontalAlignment: Text.AlignRight
                        // Words wrap onto a second line; a name without spaces (Chinese,
                        // Japanese) stays on one line, drawn smaller where it is wider than the
                        // room, rather than broken before its last letter.
                        wrapMode: text.indexOf(" ") >= 0 ? Text.WordWrap : Text.NoWrap
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: TNFont.st6.pixelSize
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: Lang.t(banner.modelData.key)
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        font: TNFont.st4medium
                    }
                    TNTap { onTapped: page.tab.openRank(banner.modelData.type) }
                }
            }
        }
        Row {
            x: ScreenUtil.w(12)
            spacing: ScreenUtil.w(10)
            Repeater {
                model: page.tab.listKeys
                delegate: CatogaryItem {
                    id: listChip
                    required property string modelData
                    required property int index
                    objectName: "listChip" + listChip.index
                    title: listChip.modelData
                    isSelected: page.tab.selectedIndex === listChip.index
                    onTapped: page.tab.selectedIndex = listChip.index
                }
            }
        }
    }

    ListView {
        id: innerPager
        objectName: "squareInnerPager"
        anchors.top: header.bottom
        anchors.topMargin: ScreenUtil.w(8)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        currentIndex: page.tab.selectedIndex
        onCurrentIndexChanged: page.tab.selectedIndex = innerPager.currentIndex
        highlightMoveDuration: 250
        // Pulled past the first or last list: the square switches to the neighbouring tab.
        onContentXChanged: {
            if (!innerPager.dragging)
                return
            if (innerPager.contentX < innerPager.originX)
                page.square.listOverscroll(innerPager.contentX - innerPager.originX)
            else if (innerPager.contentX + innerPager.width > innerPager.originX + innerPager.contentWidth)
                page.square.listOverscroll(innerPager.contentX + innerPager.width - innerPager.originX - innerPager.contentWidth)
        }
        model: [page.tab.newest, page.tab.random]
        delegate: DiscoveryListView {
            id: lists
            required property var modelData
            required property int index
            objectName: "squareList" + lists.index
            width: innerPager.width
            height: innerPager.height
            pager: lists.modelData
            scenes: !page.tab.isRoles
            bottomMargin: ScreenUtil.w(100)
            onItemTapped: row => page.tab.openItem(row)
            property real dragStart: 0
            onMovementStarted: lists.dragStart = lists.contentY - lists.originY
            onContentYChanged: if (lists.moving) page.square.listScrolled(lists.contentY - lists.originY, lists.dragStart)
            // Back at its top however it got there (a key, a tap on the tab): the tab bar shows.
            onAtYBeginningChanged: if (lists.atYBeginning && lists.visible) page.square.listScrolled(0, 0)
            Component.onCompleted: page.tab.ensureLoaded(lists.modelData)
        }
    }
}
