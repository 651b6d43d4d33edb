#include "features/aichat/aichat_routes.h"

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "framework/screen_registry.h"

void registerAiChatScreens()
{
    ScreenRegistry::add<TnChat2BotController>(QStringLiteral("TnChat2BotPageView"),
                                              QStringLiteral("qrc:/Talvenor/AiChat/chat_page/TnChat2BotPageView.qml"));
}
