pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.People

// The users on the block list, each removed by its button.
TNBaseGetXView {
    id: view
    required property BlockListController controller
    pageName: Lang.t("blacklist")
    readonly property var theme: ThemManger.theme

    EmptyView {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
        anchors.fill: parent
        space: 100
    }

    TNRefreshList {
        id: list
        objectName: "blockList"
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(15)
        enableLoad: false
        spacing: ScreenUtil.w(10)
        model: view.controller.rows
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
        delegate: Rectangle {
            id: row
            required property var modelData
            objectName: "blockedRow_" + modelData.userID
            width: ListView.view.width
            height: ScreenUtil.w(66)
            radius: ScreenUtil.w(10)
            color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.5)
            Item {
                id: face
                x: ScreenUtil.w(10)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(52)
                height: width
                TNAvatar {
                    anchors.fill: parent
                    link: row.modelData.avatar
                    name: String(row.modelData.name)
                }
            }
            Text {
                anchors { left: face.right; leftMargin: ScreenUtil.w(12); right: remove.left; rightMargin: ScreenUtil.w(8); verticalCenter: parent.verticalCenter }
                text: row.modelData.name !== "" ? row.modelData.name : row.modelData.userID
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: view.theme.titleTextColor
                font: TNFont.st4medium
            }
            Rectangle {
                id: remove
                objectName: "unblock_" + row.modelData.userID
                anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                width: label.implicitWidth + ScreenUtil.w(20)
                height: ScreenUtil.w(28)
                radius: height / 2
                color: removeHover.hovered ? Qt.lighter(view.theme.accentColor, 1.2) : view.theme.accentColor
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: Lang.t("unblock")
                    textFormat: Text.PlainText
                    color: view.theme.onAccentColor
                    font: TNFont.st5medium
                }
                HoverHandler { id: removeHover; cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.delecItem(row.modelData.userID) }
            }
        }
    }
}
