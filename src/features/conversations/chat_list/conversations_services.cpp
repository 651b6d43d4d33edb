// The chats tab's singleton for views that no route opens.
#include <QJSEngine>

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "framework/registry.h"

ConversationsScreens::ConversationsScreens(QObject *parent)
    : QObject(parent)
{
}

ConversationsScreens *ConversationsScreens::instance()
{
    static ConversationsScreens *one = new ConversationsScreens();
    return one;
}

ConversationsScreens *ConversationsScreens::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

ChatListPageController *ConversationsScreens::chatList() const
{
    chatListPageBinding().dependencies();
    return Registry::instance().find<ChatListPageController>();
}

AnnouncementController *ConversationsScreens::notices() const
{
    return Registry::instance().find<AnnouncementController>();
}

void ConversationsScreens::registerServices()
{
    // The notices controller is one instance for the whole run, made before any page opens.
    announcementBinding().dependencies();
}
