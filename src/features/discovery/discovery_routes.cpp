#include "features/discovery/discovery_routes.h"

#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/rank/tn_bot_list_rank_controller.h"
#include "features/discovery/search/search_page_controller.h"
#include "features/discovery/square/ai_square_controller.h"
#include "framework/screen_registry.h"

namespace {
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Discovery/") + QLatin1String(path);
}
}

void registerDiscoveryScreens()
{
    ScreenRegistry::add(QStringLiteral("AiSquareView"), url("square/AiSquareView.qml"), aiSquareBinding());
    ScreenRegistry::add<SearchPageController>(QStringLiteral("SearchPageView"), url("search/SearchPageView.qml"));
    ScreenRegistry::add<TnBotListRankController>(QStringLiteral("TnBotListRankView"), url("rank/TnBotListRankView.qml"));
    ScreenRegistry::add(QStringLiteral("CustomCharacterPageView"), url("character/CustomCharacterPageView.qml"),
                        customCharacterPageBinding());
}
