pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Talvenor
import Talvenor.Discovery

// The official characters tab: official and collaborative characters under a glow of the
// palette, in the service's order or by popularity.
TNBaseGetXView {
    id: view
    required property OfficialProfileController controller
    needAppBar: false

    // A list that comes into view reloads the cache.
    onVisibleChanged: if (view.visible) view.controller.reload()
    Component.onCompleted: if (view.visible) view.controller.reload()

    TNRadialGradient {
        anchors.fill: parent
        opacity: 0.6
        horizontalOffset: view.controller.tabIndex === 0 ? -width / 2 : width / 2
        verticalOffset: -height / 2
        horizontalRadius: width * 0.8
        verticalRadius: width * 0.8
        Behavior on horizontalOffset { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
        startColor: view.controller.tabIndex === 0 ? ThemManger.theme.gradientBStart : ThemManger.theme.gradientBEnd
        endColor: ThemManger.theme.backgroundColor
    }

    Item {
        id: header
        width: parent.width
        height: 56
        Row {
            id: tabRow
            anchors.left: parent.left
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: sortToggle.left
            anchors.rightMargin: ScreenUtil.w(8)
            height: parent.height
            spacing: ScreenUtil.w(12)
            clip: true
            // Both titles at full width when they fit, else given room in proportion.
            TextMetrics { id: firstTitle; font: TNFont.st4medium; text: Lang.t(view.controller.tabKeys[0]) }
            TextMetrics { id: secondTitle; font: TNFont.st4medium; text: Lang.t(view.controller.tabKeys[1]) }
            readonly property real fit: Math.min(1, (width - spacing) / Math.max(1, firstTitle.advanceWidth + secondTitle.advanceWidth + 4))
            Repeater {
                model: view.controller.tabKeys
                delegate: Item {
                    id: tabTitle
                    required property string modelData
                    required property int index
                    objectName: "officialTab" + index
                    width: Math.ceil(((tabTitle.index === 0 ? firstTitle : secondTitle).advanceWidth + 2) * tabRow.fit)
                    height: header.height
                    Text {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        // A title shortened for room shrinks first and is cut only below the smallest size.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        text: Lang.t(tabTitle.modelData)
                        textFormat: Text.PlainText
                        color: view.controller.tabIndex === tabTitle.index ? ThemManger.theme.white : ThemManger.theme.titleTextColor
                        opacity: view.controller.tabIndex === tabTitle.index ? 1 : 0.5
                        font: TNFont.st4medium
                    }
                    Rectangle {
                        visible: view.controller.tabIndex === tabTitle.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8
                        width: ScreenUtil.w(20)
                        height: 3
                        radius: 1.5
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                        }
                    }
                    TNTap {
                        onTapped: {
                            view.controller.tabIndex = tabTitle.index
                            view.controller.reload()
                        }
                    }
                }
            }
        }
        Item {
            id: sortToggle
            objectName: "officialSortToggle"
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(16)
            width: sortLabel.implicitWidth + ScreenUtil.w(8)
            height: parent.height
            Text {
                id: sortLabel
                objectName: "officialSortLabel"
                anchors.centerIn: parent
                text: Lang.t(view.controller.byPopularity ? "popularitySort" : "defaultSort")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font: TNFont.st4
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: sortLabel.bottom
                anchors.topMargin: 2
                width: 20
                height: 2
                radius: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                    GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                }
            }
            TNTap { onTapped: view.controller.toggleSort() }
        }
    }

    component OfficialList: TNRefreshList {
        id: list
        required property DiscoveryRows rows
        model: list.rows
        leftMargin: ScreenUtil.w(20)
        rightMargin: ScreenUtil.w(20)
        bottomMargin: 100
        spacing: ScreenUtil.w(10)
        boundsBehavior: Flickable.StopAtBounds
        onRefreshRequested: {
            view.controller.reload()
            list.refreshState.refreshCompleted()
        }
        // Nothing more to load: the indicator ends after a second.
        onLoadRequested: loadEnd.restart()
        Timer {
            id: loadEnd
            interval: 1000
            onTriggered: list.refreshState.loadNoMore()
        }
        delegate: Component {
            OfficialRoleCellView {
                id: card
                required property var row
                objectName: "officialCard_" + (card.row.Bot_ID || "")
                width: list.width - list.leftMargin - list.rightMargin
                name: card.row.Name || ""
                cover: card.row.Cover || ""
                bg: card.row.Bg || ""
                isNew: card.row.isNew === true
                onTapped: view.controller.openCharacter(card.row.Bot_ID || "")
            }
        }
    }

    StackLayout {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: view.controller.tabIndex
        OfficialList { objectName: "officialList0"; rows: view.controller.officialRows }
        Item {
            OfficialList {
                objectName: "officialList1"
                anchors.fill: parent
                visible: view.controller.collaborativeRows.count > 0
                rows: view.controller.collaborativeRows
            }
            EmptyView {
                objectName: "collaborativeEmpty"
                visible: view.controller.collaborativeRows.count === 0
                anchors.fill: parent
                space: 150
            }
        }
    }
}
