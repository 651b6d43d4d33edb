/*
 * Describes the discovery screens to the screen registry in two passes: first the arguments each
 * route takes, then the QML file of each view with either a controller type or a binding function.
 * The view name is the only link between a screen's two entries, so it must be spelt alike in
 * both.
 */
#include "features/discovery/discovery_routes.h"

#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/official/officail_role_detail_controller.h"
#include "features/discovery/official/official_profile_biography_controller.h"
#include "features/discovery/official/official_profile_controller.h"
#include "features/discovery/rank/tn_bot_list_rank_controller.h"
#include "features/discovery/region/region_info_controller.h"
#include "features/discovery/region/roles_region_controller.h"
#include "features/discovery/region/roles_relations_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "features/discovery/search/search_page_controller.h"
#include "features/discovery/skin/change_role_skin_controller.h"
#include "features/discovery/square/ai_square_controller.h"
#include "framework/screen_registry.h"

namespace {
// The path is read as Latin-1, so it should stay plain ASCII. "rank/TnBotListRankView.qml" becomes
// "qrc:/Talvenor/Discovery/rank/TnBotListRankView.qml".
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Discovery/") + QLatin1String(path);
}
}

void registerDiscoveryScreens()
{
    using K = RouteKey;
    // The three fields sit inside one map argument, so a caller passes a single
    // "scene_detail_config" and not three arguments of its own.
    ScreenRegistry::declare(QStringLiteral("SceneDetailView"),
                            {K::map(QStringLiteral("scene_detail_config"),
                                    {K::text(QStringLiteral("sceneID"), true), K::flag(QStringLiteral("previewIsSelf")),
                                     K::text(QStringLiteral("type"))},
                                    true)});
    // The character travels as a whole record here, unlike the official detail screen, which takes
    // only an id and loads the profile itself.
    ScreenRegistry::declare(QStringLiteral("CustomCharacterPageView"),
                            {K::flag(QStringLiteral("from_aiSquare")), K::flag(QStringLiteral("isSelf")),
                             K::record(QStringLiteral("botModel"), true)});
    using ScreenRegistry::declare;
    declare(QStringLiteral("SearchPageView"),
            {K::text(QStringLiteral("superTag")), K::list(QStringLiteral("searchKeywords"))});
    // Both listed arguments are texts, so getType is the string "2" or "3" and not a number.
    declare(QStringLiteral("TnBotListRankView"),
            {K::text(QStringLiteral("getType"), true, {QStringLiteral("2"), QStringLiteral("3")}), K::text(QStringLiteral("botType"), true, {QStringLiteral("bot"), QStringLiteral("scene")}),
             K::record(QStringLiteral("filterData")), K::text(QStringLiteral("filterText"))});
    // The spelling "Officail" is part of the view name, the controller class and the QML path;
    // correcting it in one place alone would break the link between them.
    declare(QStringLiteral("OfficailRoleDetailView"), {K::text(QStringLiteral("botID"), true)});
    // The chapter index is declared as text, which is why openChapter() in the detail controller
    // converts it before opening this screen.
    declare(QStringLiteral("OfficialProfileBiographyView"),
            {K::text(QStringLiteral("name")), K::text(QStringLiteral("desc")), K::text(QStringLiteral("index"), true),
             K::text(QStringLiteral("botID"), true)});
    // Only "botID" carries the true flag: the detail controller can open this screen before its
    // profile has loaded, with an empty region name and a null background.
    declare(QStringLiteral("RolesRegionView"),
            {K::text(QStringLiteral("botID"), true), K::text(QStringLiteral("regionName")), K::text(QStringLiteral("role_bg"))});
    // "botID" is taken and not used.
    declare(QStringLiteral("RegionInfoView"),
            {K::text(QStringLiteral("botID")), K::text(QStringLiteral("regionName"), true), K::text(QStringLiteral("role_bg"))});
    // "self_role_avator" has to keep this spelling, because the detail controller sends the avatar
    // under that very key.
    declare(QStringLiteral("RolesRelationsView"),
            {K::text(QStringLiteral("self_role_name")), K::text(QStringLiteral("self_role_avator")),
             K::list(QStringLiteral("relations_list"))});
    // Views without arguments still get a declaration, with an explicitly empty contract.
    for (const char *view : {"AiSquareView", "OfficialProfileView", "ChangeRoleSkinView"})
        declare(QLatin1String(view), RouteContract::none());
    // Passes the same binding that DiscoveryScreens::square() runs, so the controller is set up
    // one way whether a route or the root page asks first. The official tab below does likewise
    // with officialProfileBinding().
    ScreenRegistry::add(QStringLiteral("AiSquareView"), url("square/AiSquareView.qml"), aiSquareBinding());
    ScreenRegistry::add<SearchPageController>(QStringLiteral("SearchPageView"), url("search/SearchPageView.qml"));
    ScreenRegistry::add<TnBotListRankController>(QStringLiteral("TnBotListRankView"), url("rank/TnBotListRankView.qml"));
    ScreenRegistry::add(QStringLiteral("CustomCharacterPageView"), url("character/CustomCharacterPageView.qml"),
                        customCharacterPageBinding());
    ScreenRegistry::add(QStringLiteral("OfficialProfileView"), url("official/OfficialProfileView.qml"), officialProfileBinding());
    ScreenRegistry::add<OfficailRoleDetailController>(QStringLiteral("OfficailRoleDetailView"), url("official/OfficailRoleDetailView.qml"));
    ScreenRegistry::add<OfficialProfileBiographyController>(QStringLiteral("OfficialProfileBiographyView"),
                                                            url("official/OfficialProfileBiographyView.qml"));
    ScreenRegistry::add<RolesRegionController>(QStringLiteral("RolesRegionView"), url("region/RolesRegionView.qml"));
    ScreenRegistry::add<RegionInfoController>(QStringLiteral("RegionInfoView"), url("region/RegionInfoView.qml"));
    ScreenRegistry::add<RolesRelationsController>(QStringLiteral("RolesRelationsView"), url("region/RolesRelationsView.qml"));
    ScreenRegistry::add<ChangeRoleSkinController>(QStringLiteral("ChangeRoleSkinView"), url("skin/ChangeRoleSkinView.qml"));
    ScreenRegistry::add<SceneDetailController>(QStringLiteral("SceneDetailView"), url("scene/SceneDetailView.qml"));
}
