// Screens that are built, by the view name the route table uses. A view missing here opens the
// placeholder page.
#include "app/app_pages.h"

#include "app/root_tabbar/root_tabbar_controller.h"
#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"
#include "features/account/account_screens.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"

namespace {
// Builds one map entry from a controller type and a path below qrc:/Talvenor/, so
// "features/a/B.qml" becomes "qrc:/Talvenor/features/a/B.qml". ACCOUNT_SCREENS expands to calls of
// this helper, so its name and parameter must stay in step with that macro.
template <typename Controller>
AppPages::Screen screen(const char *path)
{
    return {QStringLiteral("qrc:/Talvenor/") + QLatin1String(path), bindController<Controller>()};
}
}

AppPages::Screen AppPages::screenFor(const QString &viewName)
{
    // The table is built on the first call and then shared by later ones. A name entered twice
    // would keep only its last entry, with no error.
    static const QHash<QString, Screen> screens = {
        {QStringLiteral("RootTabbarView"),
         {QStringLiteral("qrc:/Talvenor/app/root_tabbar/RootTabbarView.qml"), rootTabbarBinding()}},
        {QStringLiteral("ChatListPage"), {QStringLiteral("qrc:/Talvenor/features/conversations/chat_list/ChatListPage.qml"), chatListPageBinding()}},
        {QStringLiteral("AnnouncementView"), {QStringLiteral("qrc:/Talvenor/features/conversations/announcement/AnnouncementView.qml"), announcementBinding()}},
        {QStringLiteral("NotifacationDetailView"), screen<NotifacationDetailController>("features/conversations/notifacation_detail/NotifacationDetailView.qml")},
        ACCOUNT_SCREENS
        {QStringLiteral("TnChat2BotPageView"), screen<TnChat2BotController>("features/aichat/chat_page/TnChat2BotPageView.qml")},
    };
    // The match is exact, including case. An unknown name yields a default-made Screen and adds
    // nothing to the table.
    return screens.value(viewName);
}
