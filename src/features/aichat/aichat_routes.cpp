/*
 * Makes the AI chat page known to the screen registry by declaring the arguments of its route and
 * tying the route's name to a controller and a QML file.
 */
#include "features/aichat/aichat_routes.h"

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "framework/screen_registry.h"

void registerAiChatScreens()
{
    using K = RouteKey;
    // The name joins this declaration to the add call below, so both must change together. A type
    // other than bot, scene or user is not among the listed values.
    ScreenRegistry::declare(QStringLiteral("TnChat2BotPageView"),
                            {K::text(QStringLiteral("id"), true),
                             K::text(QStringLiteral("type"), true, {QStringLiteral("bot"), QStringLiteral("scene"), QStringLiteral("user")}),
                             K::text(QStringLiteral("avatar")), K::text(QStringLiteral("showName")),
                             K::text(QStringLiteral("lastMsgID")), K::flag(QStringLiteral("isFromChatListPage"))});
    ScreenRegistry::add<TnChat2BotController>(QStringLiteral("TnChat2BotPageView"),
                                              QStringLiteral("qrc:/Talvenor/AiChat/chat_page/TnChat2BotPageView.qml"));
}
