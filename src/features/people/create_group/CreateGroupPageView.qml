pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.People

// Names a group chat and picks its friends; with one friend picked it opens the chat with them.
TNBaseGetXView {
    id: view
    required property CreateGroupPageController controller
    pageName: Lang.t("create_group_chat")
    readonly property var theme: ThemManger.theme
    barActions: [
        Text {
            objectName: "createGroupAction"
            visible: view.controller.picked.length > 0
            text: Lang.t("create")
            textFormat: Text.PlainText
            color: view.controller.creating ? view.theme.secondaryTextColor : view.theme.mainTextColor
            font: TNFont.st4
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.createGroupCommit() }
        }
    ]

    Column {
        id: top
        x: ScreenUtil.w(15)
        y: ScreenUtil.w(10)
        width: parent.width - ScreenUtil.w(30)
        spacing: ScreenUtil.w(10)
        Text {
            text: Lang.t("storyLineTitle")
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font: TNFont.st4
        }
        Rectangle {
            width: parent.width
            height: ScreenUtil.w(40)
            radius: ScreenUtil.w(6)
            color: view.theme.widgetColor
            LimitedTextField {
                objectName: "groupNameField"
                anchors { fill: parent; leftMargin: ScreenUtil.w(10); rightMargin: ScreenUtil.w(10) }
                maxBytes: 50
                placeholderText: Lang.t("group_chat_name")
                text: view.controller.groupName
                onAcceptedTextChanged: view.controller.groupName = acceptedText
                Keys.onReturnPressed: view.controller.createGroupCommit()
                Keys.onEnterPressed: view.controller.createGroupCommit()
            }
        }
        Text {
            text: Lang.t("select_group_members")
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font: TNFont.st4
        }
    }

    ListView {
        objectName: "groupFriendList"
        anchors { top: top.bottom; topMargin: ScreenUtil.w(10); left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: ScreenUtil.w(15); rightMargin: ScreenUtil.w(15) }
        clip: true
        spacing: ScreenUtil.w(10)
        model: view.controller.friends
        bottomMargin: ScreenUtil.w(20)
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: row
            required property var modelData
            readonly property bool picked: view.controller.picked.indexOf(modelData.userID) >= 0
            width: ListView.view.width
            height: cell.height
            Rectangle {
                id: mark
                objectName: "pickMark_" + row.modelData.userID
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(20)
                height: width
                radius: width / 2
                color: row.picked ? view.theme.mainColor : "transparent"
                border.width: 1
                border.color: row.picked ? view.theme.mainColor : view.theme.secondaryTextColor
                Text {
                    anchors.centerIn: parent
                    visible: row.picked
                    text: "✓"
                    color: view.theme.onMainColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
                TNTap { onTapped: view.controller.togglePick(row.modelData.userID) }
            }
            ContactListItemcell {
                id: cell
                objectName: "groupFriend_" + row.modelData.userID
                anchors { left: mark.right; leftMargin: ScreenUtil.w(10); right: parent.right }
                avatar: row.modelData.avatar
                userID: row.modelData.userID
                name: row.modelData.name
                signature: row.modelData.signature
                onTapped: view.controller.togglePick(row.modelData.userID)
            }
        }
    }
}
