pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The blocked authors: a row each, unblocked by a swipe to the left or the row's button, opened
// on their profile by a tap.
TNBaseGetXView {
    id: view
    required property MyBlockAuthorController controller
    pageName: Lang.t("blocklist_pingbi")
    readonly property var theme: ThemManger.theme
    // Clicks on the page's empty parts stay on this page.
    MouseArea { anchors.fill: parent; z: -1 }

    EmptyView {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
        space: 100
    }

    TNRefreshList {
        id: list
        objectName: "blockedList"
        visible: view.controller.placeHoldType !== CommonPlaceHoldType.Nothing
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.rightMargin: ScreenUtil.w(10)
        enableLoad: false
        model: view.controller.authorList
        onRefreshRequested: view.controller.onRefresh()
        Connections {
            target: view.controller
            function onRefreshFinished(ok) {
                if (!list.refreshing)
                    return
                if (ok)
                    list.refreshState.refreshCompleted()
                else
                    list.refreshState.refreshFailed()
            }
        }
        delegate: TNSwipeRow {
            id: row
            required property var modelData
            objectName: "blockedRow_" + row.modelData.ID
            width: ListView.view.width
            height: ScreenUtil.w(78)
            padding: 0
            background: Item {}
            actionsInsetY: ScreenUtil.w(3)
            actionsRadius: ScreenUtil.w(6)
            actions: [{ action: "unblock", text: Lang.t("unblock"), color: view.theme.accentColor }]
            onActionTriggered: view.controller.cancelBlockAuthor(row.modelData.ID)
            onTapped: view.controller.toOtherProfile(row.modelData.ID)
            contentItem: BlockedCard {
                entry: row.modelData
                height: row.height - ScreenUtil.w(6)
            }
        }
    }

    component BlockedCard: Rectangle {
        id: card
        property var entry: ({})
        radius: ScreenUtil.w(6)
        color: view.theme.widgetColor
        MeAvatar {
            id: face
            x: ScreenUtil.w(10)
            anchors.verticalCenter: parent.verticalCenter
            link: card.entry.avatar || ""
        }
        Column {
            anchors { left: face.right; leftMargin: ScreenUtil.w(10); right: unblock.left; rightMargin: ScreenUtil.w(8); verticalCenter: parent.verticalCenter }
            spacing: ScreenUtil.w(8)
            Text {
                width: parent.width
                text: card.entry.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: view.theme.titleTextColor
                font: TNFont.st4
            }
            Text {
                width: parent.width
                text: card.entry.signature || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: view.theme.bodyColor
                font: TNFont.st5medium
            }
        }
        // On the desktop the row also carries the action as a button.
        Rectangle {
            id: unblock
            objectName: "unblock_" + card.entry.ID
            anchors { right: parent.right; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
            width: label.implicitWidth + ScreenUtil.w(20)
            height: ScreenUtil.w(28)
            radius: height / 2
            color: unblockHover.hovered ? Qt.lighter(view.theme.accentColor, 1.2) : view.theme.accentColor
            Text {
                id: label
                anchors.centerIn: parent
                text: Lang.t("unblock")
                textFormat: Text.PlainText
                color: view.theme.onAccentColor
                font: TNFont.st5medium
            }
            HoverHandler { id: unblockHover; cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.cancelBlockAuthor(card.entry.ID) }
        }
    }
}
