/*
 * Fills the screen registry from which the route table takes its pages: the root page is added
 * here, every other screen through the register function of its area. A new area needs its call
 * here to be in the registry when the routes are built.
 */
#include "app/app_screens.h"

#include "app/root_tabbar/root_tabbar_controller.h"
#include "features/account/account_routes.h"
#include "features/aichat/aichat_routes.h"
#include "features/builder/builder_routes.h"
#include "features/chattools/chattools_routes.h"
#include "features/communities/communities_routes.h"
#include "features/conversations/conversations_routes.h"
#include "features/me/me_routes.h"
#include "features/discovery/discovery_routes.h"
#include "features/settings/settings_routes.h"
#include "features/people/people_routes.h"
#include "framework/screen_registry.h"

void AppScreens::registerAll()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a call made from within a register function returns at once
    // instead of recursing.
    done = true;
    ScreenRegistry::declare(QStringLiteral("RootTabbarView"), RouteContract::none());
    ScreenRegistry::add(QStringLiteral("RootTabbarView"), QStringLiteral("qrc:/Talvenor/App/root_tabbar/RootTabbarView.qml"),
                        rootTabbarBinding());
    // Each area adds its own screens.
    registerConversationsScreens();
    registerAccountScreens();
    registerAiChatScreens();
    registerBuilderScreens();
    registerChatToolsScreens();
    registerMeScreens();
    registerDiscoveryScreens();
    registerSettingsScreens();
    registerPeopleScreens();
    registerCommunitiesScreens();
}
