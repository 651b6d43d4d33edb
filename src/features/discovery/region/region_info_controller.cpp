/*
 * Takes the region and picture from the route arguments, looks up the lore in the current
 * language, and announces all three texts with one signal.
 */
#include "features/discovery/region/region_info_controller.h"

#include "features/discovery/common/official_rules.h"
#include "foundation/language.h"
#include "framework/route_results.h"

RegionInfoController::RegionInfoController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void RegionInfoController::onInit()
{
    TNBaseGetXController::onInit();
    const QVariant region = RouteArguments::value(this, QStringLiteral("regionName"));
    // Only a real string is accepted: a number or a missing argument gives an empty name, not a
    // converted one.
    m_regionName = region.typeId() == QMetaType::QString ? region.toString() : QString();
    const QVariant bg = RouteArguments::value(this, QStringLiteral("role_bg"));
    m_roleBg = bg.typeId() == QMetaType::QString ? bg.toString() : QString();
    // A region that is not one of the nine has no lore.
    m_lore = Official::lore(m_regionName, LanguageUtil::languageCode());
    emit loreChanged();
}

RouteBinding regionInfoBinding()
{
    return bindController<RegionInfoController>();
}
