import QtQuick
import Talvenor
import Talvenor.Conversations

// One tab of the chats tab: its conversations, or the empty picture with its retry.
Item {
    id: tab
    required property ChatListPageController controller
    required property ConversationFilterModel conversations
    required property string name

    ConversationListView {
        id: list
        objectName: tab.name + "List"
        anchors.fill: parent
        controller: tab.controller
        model: tab.conversations
    }
    EmptyView {
        objectName: tab.name + "Empty"
        anchors.fill: parent
        space: 100
        visible: list.count === 0
        onTapped: tab.controller.loadDataShowLoading()
    }
}
