/*
 * Pages through the order list: getList, onRefresh and onLoad lead to fetch, which asks for orders
 * from a start number and then replaces or extends the held list. The count of held orders is the
 * next start number, so no page counter can drift from the list. A generation number, raised by
 * each refresh, ties an answer to the list it was asked for.
 */
#include "features/me/order_list/tn_order_list_controller.h"

#include "foundation/language.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

TnOrderListController::TnOrderListController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void TnOrderListController::onInit()
{
    TNBaseGetXController::onInit();
    getList();
}

QVariantList TnOrderListController::orderList() const
{
    QVariantList list;
    for (const MallRecords::Order &o : m_orders)
        list.append(o.toVariant());
    return list;
}

void TnOrderListController::getList()
{
    fetch(false);
}

void TnOrderListController::onRefresh()
{
    fetch(true);
}

void TnOrderListController::onLoad()
{
    // The pull-up still gets its finishing signal, though no second request is sent.
    if (m_loading) {
        emit loadFinished(true);
        return;
    }
    fetch(false);
}

void TnOrderListController::fetch(bool fromStart)
{
    // A refresh supersedes every request still on its way.
    if (fromStart)
        ++m_generation;
    const int generation = m_generation;
    const int start = fromStart ? 0 : int(m_orders.size());
    m_loading = true;
    ServiceLink::instance()->post(TNCommand::session(QStringLiteral("get_CoinStore_Creator_History"))
                                      .set(QStringLiteral("startNum"), start),
                                  this, [this, fromStart, generation, start](const TNRespones<> &r) {
        // Say a load from 40 left under generation 0 and a refresh then raised it to 1: the load's
        // answer is dropped here, before it can clear m_loading, which now belongs to the refresh.
        if (generation != m_generation)
            return;
        m_loading = false;
        // A load that started before the list changed under it would land in the wrong place.
        if (!fromStart && start != int(m_orders.size()))
            return;
        const auto page = r.isSuccess && r.json ? MallRecords::orders(*r.json) : std::nullopt;
        if (!page) {
            UiPort::instance()->requestErrorTip({}, r.isSuccess ? LanguageConfig::translate(QStringLiteral("request_unknow_error_tip"))
                                                                : r.error);
            // The placeholder is for an empty page only; orders already held stay visible after a
            // failure.
            if (m_orders.isEmpty())
                setPlaceHoldType(CommonPlaceHold::nonetwork);
            emit fromStart ? refreshFinished(false) : loadFinished(false);
            return;
        }
        if (fromStart)
            m_orders = *page;
        else
            m_orders.append(*page);
        // A page of 20 leaves noMore false and one of 19 sets it. With exactly 40 orders, only a
        // third, empty page shows the end.
        setNoMore(page->size() < pageSize);
        setPlaceHoldType(m_orders.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
        emit ordersChanged();
        emit fromStart ? refreshFinished(true) : loadFinished(true);
    });
}
