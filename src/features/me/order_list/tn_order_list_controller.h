#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/me/common/mall_records.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The user's mall orders in the order the service sends them, twenty at a time. The next page
// starts after the orders already held, so an empty or short page never skips later orders.
// A pull-down replaces the list only when its first page arrives: a failed refresh keeps what
// is shown. An answer of a load that a refresh has since replaced is dropped.
class TnOrderListController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList orders READ orderList NOTIFY ordersChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY noMoreChanged)
    TN_PROPERTY(bool, noMore, setNoMore, false)
public:
    static constexpr int pageSize = 20;
    explicit TnOrderListController(QObject *parent = nullptr);

    QVariantList orderList() const;
    int count() const { return int(m_orders.size()); }

    // Fetches the page after the orders held.
    Q_INVOKABLE void getList();
    // Pull-down: the first page again.
    Q_INVOKABLE void onRefresh();
    // Pull-up: the next page (nothing while a page is on its way).
    Q_INVOKABLE void onLoad();

signals:
    void ordersChanged();
    void noMoreChanged();
    void refreshFinished(bool ok);
    void loadFinished(bool ok);

protected:
    void onInit() override;

private:
    void fetch(bool fromStart);
    QList<MallRecords::Order> m_orders;
    int m_generation = 0;
    bool m_loading = false;
};
