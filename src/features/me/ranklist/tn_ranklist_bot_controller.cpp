/*
 * Loads two popularity lists with one request and hands them to the page together. The route's
 * "type" argument is read first, since it picks both the title key and the command that getList
 * sends. A failed answer shows the error and leaves the earlier lists in place.
 */
#include "features/me/ranklist/tn_ranklist_bot_controller.h"

#include "features/me/common/mall_records.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

TnRanklistBotController::TnRanklistBotController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void TnRanklistBotController::onInit()
{
    TNBaseGetXController::onInit();
    // Only the exact text "bot" selects characters; any other text, including an empty one, gives
    // the scene ranking.
    m_isBot = RouteArguments::value(this, QStringLiteral("type")).toString() == QLatin1String("bot");
    emit kindChanged();
    getList();
}

QString TnRanklistBotController::titleKey() const
{
    return m_isBot ? QStringLiteral("characterPopularityRanking") : QStringLiteral("scenarioPopularityRanking");
}

void TnRanklistBotController::getList()
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    const QString type = m_isBot ? QStringLiteral("get_AI_Custom_Rank") : QStringLiteral("get_AI_Multi_Rank");
    ServiceLink::instance()->post(TNCommand::session(type), this, [this, close](const TNRespones<> &r) {
        if (!r.isSuccess || !r.json) {
            UiPort::instance()->requestErrorTip(close, r.error);
            return;
        }
        const MallRecords::Ranking ranking = MallRecords::ranking(*r.json);
        // Cleared only once a good answer is in, because getList can be invoked again and the
        // loops below append.
        m_hottest.clear();
        m_trending.clear();
        for (const MallRecords::RankEntry &e : ranking.hottest)
            m_hottest.append(e.toVariant());
        for (const MallRecords::RankEntry &e : ranking.trending)
            m_trending.append(e.toVariant());
        setPlaceHoldType(CommonPlaceHold::normal);
        emit listsChanged();
        close();
    });
}
