pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Discovery

// The search page: a field with its mode (name or ID, tags), the history, and the results.
TNBaseGetXView {
    id: view
    required property SearchPageController controller
    pageName: Lang.t("search")

    Row {
        id: bar
        x: ScreenUtil.w(10)
        y: ScreenUtil.w(6)
        spacing: ScreenUtil.w(8)
        Rectangle {
            width: view.width - ScreenUtil.w(20) - modeButton.width - parent.spacing
            height: ScreenUtil.w(42)
            radius: height / 2
            color: ThemManger.theme.widgetColor
            Image {
                id: icon
                x: ScreenUtil.w(12)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(18)
                height: width
                source: "qrc:/assets/images/aisquare_search_icon.png"
            }
            TextField {
                id: field
                objectName: "searchField"
                anchors.left: icon.right
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: ScreenUtil.w(6)
                anchors.rightMargin: ScreenUtil.w(12)
                background: null
                placeholderText: Lang.t("search")
                placeholderTextColor: ThemManger.theme.secondaryTextColor
                color: ThemManger.theme.titleTextColor
                font: TNFont.st4
                text: view.controller.text
                focus: true
                onTextEdited: view.controller.text = text
                onAccepted: view.controller.onRefresh()
                Component.onCompleted: forceActiveFocus()
                // Once the page has come in, the field takes the keys.
                Timer {
                    interval: 350
                    running: true
                    onTriggered: field.forceActiveFocus()
                }
            }
        }
        Rectangle {
            id: modeButton
            objectName: "searchModeButton"
            width: modeLabel.implicitWidth + ScreenUtil.w(20)
            height: ScreenUtil.w(42)
            radius: height / 2
            color: ThemManger.theme.widgetColor
            Text {
                id: modeLabel
                anchors.centerIn: parent
                text: Lang.t(view.controller.mode === 2 ? "searchByTag" : "searchByNameOrId") + " \u25BE"
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font: TNFont.st5
            }
            TNTap { onTapped: modeMenu.openBelow(modeButton) }
            TNMenu {
                id: modeMenu
                TNMenuItem { objectName: "modeByName"; text: Lang.t("searchByNameOrId"); onTriggered: view.controller.mode = 1 }
                TNMenuItem { objectName: "modeByTag"; text: Lang.t("searchByTag"); onTriggered: view.controller.mode = 2 }
            }
        }
    }

    // The history while nothing was searched.
    Column {
        id: historyPanel
        objectName: "searchHistory"
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Initial
        anchors.top: bar.bottom
        anchors.topMargin: ScreenUtil.w(16)
        x: ScreenUtil.w(14)
        width: view.width - ScreenUtil.w(28)
        spacing: ScreenUtil.w(10)
        Item {
            width: parent.width
            height: historyTitle.implicitHeight
            Text {
                id: historyTitle
                text: Lang.t("search_history")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font: TNFont.st3medium
            }
            Text {
                objectName: "clearHistory"
                anchors.right: parent.right
                text: Lang.t("clear")
                textFormat: Text.PlainText
                color: ThemManger.theme.secondaryTextColor
                font: TNFont.st5
                TNTap { onTapped: view.controller.clearHistory() }
            }
        }
        Flow {
            width: parent.width
            spacing: ScreenUtil.w(10)
            Repeater {
                model: view.controller.history
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    required property int index
                    objectName: "historyChip" + index
                    width: chipText.implicitWidth + ScreenUtil.w(24)
                    height: ScreenUtil.w(30)
                    radius: ScreenUtil.w(8)
                    color: ThemManger.theme.widgetColor
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData.content
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        font: TNFont.st5
                    }
                    TNTap {
                        onTapped: view.controller.historyItemClick(chip.index)
                        onLongPressed: view.controller.historyLongTaped(chip.index)
                    }
                    Rectangle {
                        visible: chip.modelData.showDelete === "1"
                        width: ScreenUtil.w(16)
                        height: width
                        radius: width / 2
                        x: parent.width - width / 2
                        y: -height / 2
                        color: ThemManger.theme.black
                        Text {
                            anchors.centerIn: parent
                            text: "\u2169"
                            textFormat: Text.PlainText
                            color: ThemManger.theme.white
                            font.pixelSize: ScreenUtil.sp(9)
                        }
                        TNTap { onTapped: view.controller.deletHistryItem(chip.index) }
                    }
                }
            }
        }
    }

    EmptyView {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
                 || view.controller.placeHoldType === CommonPlaceHoldType.NoNetwork
        anchors.top: bar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        space: 180
    }

    DiscoveryListView {
        objectName: "searchResults"
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Normal
        anchors.top: bar.bottom
        anchors.topMargin: ScreenUtil.w(10)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pager: view.controller.results
        scenes: !view.controller.isRoles
        selfRefresh: false
        onRefreshRequested: view.controller.onRefresh()
        onItemTapped: row => view.controller.openItem(row)
    }
}
