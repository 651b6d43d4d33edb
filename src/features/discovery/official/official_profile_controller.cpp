/*
 * Splits the cache of official characters into two row lists and keeps both in step with it. A
 * change of the cache or of the sort order leads to rebuild, which fills both lists anew from the
 * cache. The other methods only change the order, ask for a reload or open a page, and leave the
 * rows to those signals.
 */
#include "features/discovery/official/official_profile_controller.h"

#include "features/discovery/common/official_rules.h"
#include "foundation/shared_preferences.h"
#include "foundation/tntodo.h"
#include "services/link/ui_port.h"
#include "services/session/official_bot_service.h"

OfficialProfileController::OfficialProfileController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_official(new DiscoveryRows(this))
    , m_collaborative(new DiscoveryRows(this))
{
    connect(OfficialBotService::instance(), &OfficialBotService::botShowlistChanged, this, &OfficialProfileController::rebuild);
    connect(TNTODO::instance(), &TNTODO::defaultSortChanged, this, [this] {
        emit byPopularityChanged();
        rebuild();
    });
}

void OfficialProfileController::onInit()
{
    TNBaseGetXController::onInit();
    // This tab takes the service's order unless the user chose otherwise.
    TNTODO::instance()->setDefaultSort(
        SharedPreferencesTool::getBoolValue(QString::fromLatin1(TNTODO::defaultSortKey), false));
    // Chosen once from the cache as it stands now; a later rebuild changes rows but leaves the tab
    // alone.
    setTabIndex(Official::initialTab(OfficialBotService::instance()->botShowlist()));
    // Called directly, so the lists are filled even if setting the order above signalled no
    // change.
    rebuild();
}

bool OfficialProfileController::byPopularity() const
{
    return TNTODO::instance()->defaultSort();
}

void OfficialProfileController::toggleSort()
{
    // Nothing is rebuilt here: the lists follow when defaultSortChanged arrives at the handler
    // connected in the constructor.
    TNTODO::instance()->saveDefaultSort(!TNTODO::instance()->defaultSort());
}

void OfficialProfileController::reload()
{
    OfficialBotService::instance()->getOfficialProfile(this);
    OfficialBotService::instance()->getOfficialExp(this);
}

void OfficialProfileController::openCharacter(const QString &botID)
{
    if (botID.isEmpty())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/officail-role-detail"), QVariantMap{{QStringLiteral("botID"), botID}});
}

void OfficialProfileController::rebuild()
{
    const QList<OfficialBot> &cache = OfficialBotService::instance()->botShowlist();
    const bool popular = byPopularity();
    // The flag picks both the filter and the target: false fills the official list, true the
    // collaborative one.
    for (const bool collaborative : {false, true}) {
        QList<QVariantMap> rows;
        for (const OfficialBot &bot : Official::tabList(cache, collaborative, popular))
            rows << Official::cardRow(bot);
        (collaborative ? m_collaborative : m_official)->reset(rows);
    }
}

RouteBinding officialProfileBinding()
{
    return bindController<OfficialProfileController>();
}
