pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.People

// The received friend requests; a tap opens one with its message.
TNBaseGetXView {
    id: view
    required property FriendVerifyListController controller
    pageName: Lang.t("friend_request")

    EmptyView {
        visible: view.controller.applications.length === 0
        anchors.fill: parent
        space: 100
    }

    ListView {
        objectName: "requestList"
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(15)
        spacing: ScreenUtil.w(10)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.controller.applications
        ScrollBar.vertical: ScrollBar {}
        delegate: ContactListItemcell {
            required property var modelData
            required property int index
            objectName: "requestRow_" + modelData.userID
            width: ListView.view.width
            avatar: modelData.avatar
            userID: modelData.userID
            name: modelData.name
            signature: modelData.addWording
            onTapped: view.controller.openDetail(index)
        }
    }
}
