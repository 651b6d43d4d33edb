pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The popularity rankings: "hottest" and "recent" as two pages that tabs or a swipe switch, each
// a list of avatar, name and score.
TNBaseGetXView {
    id: view
    required property TnRanklistBotController controller
    pageName: Lang.t(view.controller.titleKey)
    readonly property var theme: ThemManger.theme
    MouseArea { anchors.fill: parent; z: -1 }
    Shortcut { sequence: "Left"; enabled: Navigator.currentRoute === "/tn-ranklist-bot"; onActivated: view.show(0) }
    Shortcut { sequence: "Right"; enabled: Navigator.currentRoute === "/tn-ranklist-bot"; onActivated: view.show(1) }

    function show(page: int) {
        slide.to = page * pages.width
        slide.duration = page === 0 ? 500 : 350
        slide.restart()
    }

    NumberAnimation {
        id: slide
        target: pages
        property: "contentX"
        easing.type: Easing.OutQuart
        onFinished: view.controller.pageIndex = pages.currentIndex
    }

    Row {
        id: tabs
        width: parent.width
        height: ScreenUtil.w(44)
        Repeater {
            model: ["hottest", "recent"]
            delegate: Item {
                id: tab
                required property string modelData
                required property int index
                objectName: "rankTab_" + tab.index
                width: tabs.width / 2
                height: tabs.height
                Text {
                    anchors.centerIn: parent
                    text: Lang.t(tab.modelData)
                    textFormat: Text.PlainText
                    color: view.controller.pageIndex === tab.index ? view.theme.titleTextColor : view.theme.secondaryTextColor
                    font: view.controller.pageIndex === tab.index ? TNFont.st3 : TNFont.st4
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.show(tab.index) }
            }
        }
    }

    ListView {
        id: pages
        objectName: "rankPages"
        anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: 2
        onCurrentIndexChanged: view.controller.pageIndex = currentIndex
        delegate: ListView {
            id: page
            required property int index
            objectName: "rankList_" + page.index
            width: pages.width
            height: pages.height
            clip: true
            spacing: ScreenUtil.w(8)
            topMargin: ScreenUtil.w(8)
            bottomMargin: ScreenUtil.w(12)
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            model: page.index === 0 ? view.controller.hottest : view.controller.trending
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "rankRow_" + page.index + "_" + row.index
                x: ScreenUtil.w(16)
                width: page.width - 2 * x
                height: ScreenUtil.w(64)
                radius: ScreenUtil.w(12)
                color: view.theme.widgetColor
                MeAvatar {
                    id: face
                    x: ScreenUtil.w(12)
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenUtil.w(44)
                    link: row.modelData.avatar
                }
                Text {
                    anchors { left: face.right; leftMargin: ScreenUtil.w(12); right: score.left; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: view.theme.titleTextColor
                    font: TNFont.st4
                }
                GradientText {
                    id: score
                    objectName: "rankScore_" + page.index + "_" + row.index
                    anchors { right: parent.right; rightMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
                    text: row.modelData.score
                    font: TNFont.st3
                }
            }
        }
    }
}
