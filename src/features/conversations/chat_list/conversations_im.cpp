// The chat list's link to instant messaging: events in, conversation records out.
#include <QHash>
#include <QPointer>

#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/chat_list/conversations_im.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "services/link/service_link.h"
#include "services/message_service.h"

// A message without a text element gives an empty text, and one without a timestamp gives 0.
ImIncomingMessage ConversationsIm::incoming(const V2TimMessage &message)
{
    ImIncomingMessage m;
    m.elemType = message.elemType;
    m.text = message.textElem ? message.textElem->text : QString();
    m.sender = message.sender;
    m.timestamp = message.timestamp.value_or(0);
    m.faceUrl = message.faceUrl;
    m.nickName = message.nickName;
    return m;
}

ImConversationInfo ConversationsIm::conversation(const V2TimConversation &c)
{
    ImConversationInfo info;
    info.conversationID = c.conversationID;
    info.userID = c.userID;
    info.groupID = c.groupID;
    // This is a marker and not the real group type: peopleRows only tests whether it is empty, so
    // every conversation that is not one-to-one must get some text here.
    info.groupType = c.type == V2TIM_C2C ? QString() : QStringLiteral("group");
    info.showName = c.showName;
    info.faceUrl = c.faceUrl;
    info.isPinned = c.isPinned;
    info.unreadCount = c.unreadCount;
    // Without a last message the last* fields keep their defaults and hasLastMessage stays false,
    // which makes peopleRows skip the conversation.
    if (c.lastMessage) {
        const V2TimMessage &m = *c.lastMessage;
        info.hasLastMessage = true;
        info.lastStatus = m.status.value_or(0);
        info.lastElemType = m.elemType;
        info.lastText = m.textElem ? m.textElem->text : QString();
        info.lastMsgID = m.msgID;
        info.lastTimestamp = m.timestamp.value_or(0);
    }
    return info;
}

// An absent content becomes empty text and an absent time 0, since AiEcho has no way to mark them
// as missing.
AiEcho ConversationsIm::echo(const TNV2MessagModel &record)
{
    AiEcho e;
    e.content = record.content.value_or(QString());
    e.itemType = record.itemType;
    e.timeSeconds = record.time.value_or(0);
    e.id = record.botID;
    e.kind = record.chatType;
    return e;
}

namespace {
// Receives the message service's events for one chat list controller.
class ChatListImObserver : public QObject, public MessageHandlerMixin, public MessageFriendMixin
{
public:
    // The controller is also the QObject parent, so an observer that was not detached is deleted
    // along with it.
    explicit ChatListImObserver(ChatListPageController *controller)
        : QObject(controller)
        , m_controller(controller)
    {
    }
    void imRecivedMessage(const V2TimMessage &message) override
    {
        if (m_controller)
            m_controller->imRecivedMessage(ConversationsIm::incoming(message));
    }
    void imSendMessageCallback(const TNV2MessagModelPtr &record) override
    {
        // The record comes as a pointer that may be null, so it is checked before echo
        // dereferences it.
        if (m_controller && record)
            m_controller->imSendMessageCallback(ConversationsIm::echo(*record));
    }
    void imLogout() override
    {
        if (m_controller)
            m_controller->imLogout();
    }
    void imLoginSuccessed() override
    {
        if (m_controller)
            m_controller->imLoginSuccessed();
    }
    // The controller is told only that friends were added, not which ones, while a deletion passes
    // the user IDs on.
    void imFriendListAdded(const QList<V2TimFriendInfo> &) override
    {
        if (m_controller)
            m_controller->imFriendListAdded();
    }
    void imFriendListDeleted(const QStringList &userIDs) override
    {
        if (m_controller)
            m_controller->imFriendListDeleted(userIDs);
    }
    void imFriendApplicationListAdded() override
    {
        if (m_controller)
            m_controller->imFriendApplicationListAdded();
    }

private:
    // Becomes null when the controller is destroyed, so an event that arrives after that is
    // dropped by the checks above.
    QPointer<ChatListPageController> m_controller;
};

// Maps each controller to its one observer so detach can find it. The map owns neither of them.
QHash<ChatListPageController *, ChatListImObserver *> &observers()
{
    static QHash<ChatListPageController *, ChatListImObserver *> map;
    return map;
}
}

// A second attach for the same controller does nothing, so events are not delivered twice. Only
// detach removes the map entry, so call it before the controller goes away.
void ConversationsObservers::attach(ChatListPageController *controller)
{
    if (observers().contains(controller))
        return;
    auto *observer = new ChatListImObserver(controller);
    observers().insert(controller, observer);
    ServiceLink *link = ServiceLink::instance();
    // The observer has several base classes, and the cast picks the part of the object to
    // register. detach must pass pointers to the same base classes for the entries to match.
    link->addFriendObserver(observer, static_cast<MessageFriendMixin *>(observer));
    link->addMessageObserver(observer, static_cast<MessageHandlerMixin *>(observer));
}

void ConversationsObservers::detach(ChatListPageController *controller)
{
    // take returns null for a controller that has no entry, so detaching twice, or without an
    // attach, does nothing.
    ChatListImObserver *observer = observers().take(controller);
    if (!observer)
        return;
    ServiceLink *link = ServiceLink::instance();
    link->removeMessageObserver(static_cast<MessageHandlerMixin *>(observer));
    link->removeFriendObserver(static_cast<MessageFriendMixin *>(observer));
    // Deletion waits for the event loop, so a detach made while the observer is handling an event
    // does not destroy it in the middle of the call.
    observer->deleteLater();
}
