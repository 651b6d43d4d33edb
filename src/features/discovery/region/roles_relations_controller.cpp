/*
 * Builds the list of related characters once, when the page opens, by joining each relation from
 * the route arguments with the cached character of the same id. Afterwards only the selected index
 * changes. The rows are not rebuilt when the cache or the language changes.
 */
#include "features/discovery/region/roles_relations_controller.h"

#include "features/discovery/common/official_rules.h"
#include "foundation/language.h"
#include "framework/route_results.h"
#include "services/session/official_bot_service.h"

RolesRelationsController::RolesRelationsController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void RolesRelationsController::onInit()
{
    TNBaseGetXController::onInit();
    const RouteArguments::Reader args(this);
    m_selfName = args.value(QStringLiteral("self_role_name")).toString();
    m_selfAvatar = args.value(QStringLiteral("self_role_avator")).toString();
    const QString language = LanguageUtil::languageCode();
    const auto &cache = OfficialBotService::instance()->botShowlist();
    for (const QVariant &entry : args.value(QStringLiteral("relations_list")).toList()) {
        // Each entry appends exactly one row, so the first maxRelations entries are kept in their
        // given order.
        if (m_relations.size() >= Official::maxRelations)
            break;
        const RelationItem relation = RelationItem::fromMap(entry.toMap());
        const auto bot = Official::findBot(cache, relation.id);
        // A character missing from the cache still gets a row, with its label and description but
        // an empty picture and name.
        m_relations.append(QVariantMap{{QStringLiteral("ID"), relation.id},
                                       {QStringLiteral("label"), Official::localized(relation.name, language)},
                                       {QStringLiteral("desc"), Official::localized(relation.desc, language)},
                                       {QStringLiteral("avatar"), bot ? bot->avatar : QString()},
                                       {QStringLiteral("name"), bot ? bot->name : QString()}});
    }
    emit relationsChanged();
    emit selectedIndexChanged();
}

void RolesRelationsController::select(int index)
{
    // With an empty list every index is refused, and choosing the current one again sends no
    // signal.
    if (index < 0 || index >= m_relations.size() || index == m_index)
        return;
    m_index = index;
    emit selectedIndexChanged();
}

QVariantList RolesRelationsController::places(double width, double unit) const
{
    QVariantList out;
    // Each point is wrapped in a variant so that QML receives a list it can index; nothing is
    // stored, so the page must ask again when its width changes.
    for (const QPointF &point : Official::relationPlaces(width, unit))
        out.append(point);
    return out;
}

RouteBinding rolesRelationsBinding()
{
    return bindController<RolesRelationsController>();
}
