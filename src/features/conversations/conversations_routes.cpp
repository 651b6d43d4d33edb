/*
 * Registers the chats tab's screens in two steps: the declare calls state which arguments a route
 * takes, then the add calls tie the route name to its QML file and controller. The name links the
 * two steps, so it must be spelled the same in both.
 */
#include "features/conversations/conversations_routes.h"

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"
#include "framework/screen_registry.h"

namespace {
// The path is relative to the tab's resource folder and must not start with a slash, as the prefix
// ends with one.
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Conversations/") + QLatin1String(path);
}
}

void registerConversationsScreens()
{
    using K = RouteKey;
    ScreenRegistry::declare(QStringLiteral("ChatListPage"), RouteContract::none());
    // The notices page reads none of its arguments; its opener hands the index of the list it
    // shows (there is one list).
    ScreenRegistry::declare(QStringLiteral("AnnouncementView"), {K::number(QStringLiteral("index"))});
    ScreenRegistry::declare(QStringLiteral("NotifacationDetailView"),
                            {K::text(QStringLiteral("notifacation_id"), true), K::text(QStringLiteral("notifacation_title"))});
    ScreenRegistry::add(QStringLiteral("ChatListPage"), url("chat_list/ChatListPage.qml"), chatListPageBinding());
    ScreenRegistry::add(QStringLiteral("AnnouncementView"), url("announcement/AnnouncementView.qml"), announcementBinding());
    ScreenRegistry::add<NotifacationDetailController>(QStringLiteral("NotifacationDetailView"),
                                                      url("notifacation_detail/NotifacationDetailView.qml"));
}
