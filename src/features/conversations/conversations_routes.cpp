#include "features/conversations/conversations_routes.h"

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"
#include "framework/screen_registry.h"

namespace {
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Conversations/") + QLatin1String(path);
}
}

void registerConversationsScreens()
{
    ScreenRegistry::add(QStringLiteral("ChatListPage"), url("chat_list/ChatListPage.qml"), chatListPageBinding());
    ScreenRegistry::add(QStringLiteral("AnnouncementView"), url("announcement/AnnouncementView.qml"), announcementBinding());
    ScreenRegistry::add<NotifacationDetailController>(QStringLiteral("NotifacationDetailView"),
                                                      url("notifacation_detail/NotifacationDetailView.qml"));
}
