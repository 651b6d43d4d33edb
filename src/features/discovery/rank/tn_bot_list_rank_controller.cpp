/*
 * Turns the route arguments into a paged rank list of roles or scenes. The kind, the ranking type
 * and the filter are read from the arguments whenever they are needed, and the pager asks for them
 * through a callback. From onInit until it closes, the controller also observes the user service.
 */
#include "features/discovery/rank/tn_bot_list_rank_controller.h"

#include "features/discovery/common/discovery_navigation.h"
#include "foundation/language.h"
#include "foundation/screen_adapter.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"

using namespace Discovery;

TnBotListRankController::TnBotListRankController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // The callback builds the request afresh for a given start position, so it must not outlive
    // this controller; the pager gets the controller as its parent.
    m_list = new DiscoveryPager(false, [this](qint64 start) {
        return rankListRequest(botType(), getType(), 0, filter()).set(QStringLiteral("startNum"), start);
    }, this);
}

TnBotListRankController::~TnBotListRankController()
{
    // Repeats the removal in onClose for a controller destroyed without being closed, which would
    // leave the service with a dangling pointer.
    Userservice::instance()->removeObserver(this);
}

QString TnBotListRankController::getType() const
{
    // Only "3" is kept; a missing argument or a value such as "7" becomes "2".
    const QString type = RouteArguments::value(this, QStringLiteral("getType")).toString();
    return type == QLatin1String("3") ? type : QStringLiteral("2");
}

QString TnBotListRankController::botType() const
{
    return RouteArguments::value(this, QStringLiteral("botType")).toString() == QLatin1String("bot") ? QStringLiteral("bot")
                                                                                                   : QStringLiteral("scene");
}

QString TnBotListRankController::title() const
{
    return LanguageConfig::translate(getType() == QLatin1String("2") ? QStringLiteral("PopularRankings")
                                                                     : QStringLiteral("RecentlyPopular"));
}

QString TnBotListRankController::headerPicture() const
{
    // The picture follows the arguments as they came: an unknown kind has the hot roles' one.
    return rankHeaderPicture(RouteArguments::value(this, QStringLiteral("getType")).toString(),
                             RouteArguments::value(this, QStringLiteral("botType")).toString());
}

void TnBotListRankController::scrolled(double offset)
{
    const double fraction = collapseFraction(offset, TNScreenAdapter::instance()->w(214 - 60));
    // qFuzzyCompare is relative and of no use near zero: 0 and 1e-14 would count as different.
    // With 1 added to both they count as equal, and no signal is sent.
    if (qFuzzyCompare(fraction + 1, m_headerFraction + 1))
        return;
    m_headerFraction = fraction;
    emit headerFractionChanged();
}

SquareFilter TnBotListRankController::filter() const
{
    const RouteArguments::Reader arguments(this);
    // The square hands its filter in order as text, and as a map.
    if (auto ordered = SquareFilter::fromJsonText(arguments.value(QStringLiteral("filterText")).toString()))
        return *ordered;
    // A QVariantMap iterates in key order, not in the order the filter was built, so the map is
    // used only when the text gives no filter.
    SquareFilter out;
    const QVariantMap map = arguments.value(QStringLiteral("filterData")).toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.set(it.key(), it.value());
    return out;
}

void TnBotListRankController::onInit()
{
    TNBaseGetXController::onInit();
    // The row kind is set before the first refresh, so the pager knows it when rows arrive.
    m_list->setScenes(!isRoles());
    Userservice::instance()->addObserver(this, this);
    m_list->refresh();
}

void TnBotListRankController::onClose()
{
    Userservice::instance()->removeObserver(this);
    TNBaseGetXController::onClose();
}

void TnBotListRankController::openItem(const QVariantMap &row)
{
    if (isRoles())
        DiscoveryNavigation::openRole(row, false);
    else
        DiscoveryNavigation::openScene(row);
}
