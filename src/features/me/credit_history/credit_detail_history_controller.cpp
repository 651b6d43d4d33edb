/*
 * Loads the user's points history on initialisation and turns it into nested maps for the view.
 * getCreditDetail reverses the answer and hands it to setCreditList, which has MeRules group it by
 * day, stores both forms, chooses the placeholder and then signals once.
 */
#include "features/me/credit_history/credit_detail_history_controller.h"

#include <QJsonArray>
#include <algorithm>

#include "features/me/common/me_rules.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

CreditDetailHistoryController::CreditDetailHistoryController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CreditDetailHistoryController::onInit()
{
    TNBaseGetXController::onInit();
    getCreditDetail();
}

void CreditDetailHistoryController::setCreditList(const QVariantList &list)
{
    m_creditList = list;
    QVariantList days;
    for (const MeRules::HistoryDay &day : MeRules::groupByDay(list)) {
        QVariantList rows;
        for (const MeRules::HistoryRow &row : day.rows)
            rows.append(QVariantMap{{QStringLiteral("title"), row.title}, {QStringLiteral("time"), row.time},
                                    {QStringLiteral("usage"), row.usage}, {QStringLiteral("gained"), row.gained}});
        days.append(QVariantMap{{QStringLiteral("day"), day.day}, {QStringLiteral("total"), day.total},
                                {QStringLiteral("gained"), day.gained}, {QStringLiteral("rows"), rows}});
    }
    // Both properties share one change signal, so the days and the placeholder are set before it
    // is emitted.
    m_days = days;
    // Judged by the days, not by the raw list: records without a readable date also leave the page
    // empty.
    setPlaceHoldType(days.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
    emit creditListChanged();
}

void CreditDetailHistoryController::getCreditDetail()
{
    ServiceLink::instance()->post(TNCommand::session(QStringLiteral("get_User_Credit_History")), this,
                                  [this](const TNRespones<> &r) {
        // On failure the list and placeholder stay as they were; only the error is shown.
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip({}, r.error);
            return;
        }
        QVariantList list = r.json ? r.json->value(QStringLiteral("list")).toArray().toVariantList() : QVariantList();
        // groupByDay keeps the order it is given and does not sort by date, so this reversal alone
        // turns an oldest-first answer into newest first.
        std::reverse(list.begin(), list.end());
        setCreditList(list);
    });
}
