/*
 * Turns a row or a tag into route arguments and leads to the character, scene or search page.
 * Where a page of that kind is already open it can be reused: the navigator goes back to it, then
 * its controller reloads with the new arguments; otherwise the route is opened. Reuse needs both a
 * registered controller and an open route.
 */
#include "features/discovery/common/discovery_navigation.h"

#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "features/discovery/search/search_page_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "models/discovery_records.h"
#include "services/link/ui_port.h"
#include "models/scene_records.h"

namespace DiscoveryNavigation {

void openRole(const QVariantMap &row, bool reuseOpenPage)
{
    // Passing the row through the record type reduces it to the fields of that record, in the form
    // takeArguments reads back on the character page.
    const QVariantMap model = tn_custom_list_newest::fromMap(row).toMap();
    const QVariantMap arguments{{QStringLiteral("from_aiSquare"), true}, {QStringLiteral("botModel"), model}};
    auto *open = Registry::instance().find<CustomCharacterPageController>();
    if (reuseOpenPage && open && Navigator::instance()->isOpen(QStringLiteral("/custom-character-page"))) {
        // The page is brought to the front first, then told to load, so the reload happens on the
        // page the user is looking at.
        Navigator::instance()->until(QStringLiteral("/custom-character-page"));
        open->reloadNewData(arguments);
        return;
    }
    UiPort::instance()->openRoute(QStringLiteral("/custom-character-page"), arguments);
}

void openScene(const QVariantMap &row)
{
    const QVariantMap arguments = SceneDetailConfig{row.value(QStringLiteral("Multi_ID")).toString(), false}.arguments();
    // One scene page at a time: an open one is brought back and shows the new scene.
    auto *open = Registry::instance().find<SceneDetailController>();
    if (open && Navigator::instance()->isOpen(QStringLiteral("/scene-detail"))) {
        Navigator::instance()->until(QStringLiteral("/scene-detail"));
        open->reloadWithNewArgs(arguments);
        return;
    }
    UiPort::instance()->openRoute(QStringLiteral("/scene-detail"), arguments);
}

void openSearch(const QString &superTag, const QStringList &keywords)
{
    QVariantMap arguments{{QStringLiteral("superTag"), superTag}};
    // The key is left out when there are no keywords, so the search page can tell a plain opening
    // from a tag search.
    if (!keywords.isEmpty())
        arguments.insert(QStringLiteral("searchKeywords"), keywords);
    auto *open = Registry::instance().find<SearchPageController>();
    if (open && Navigator::instance()->isOpen(QStringLiteral("/ai-square/search-page"))) {
        Navigator::instance()->until(QStringLiteral("/ai-square/search-page"));
        open->reloadWithNewArgs(arguments);
        return;
    }
    UiPort::instance()->openRoute(QStringLiteral("/ai-square/search-page"), arguments);
}

} // namespace DiscoveryNavigation
