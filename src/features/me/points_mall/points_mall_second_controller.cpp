/*
 * Shows one category out of the catalogue held by PointsMallController. onInit settles the
 * category's position from the route first, then follows the mall's categoriesChanged and reads
 * the products. readProducts keeps its own copy, which both the grid and the taps work on.
 */
#include "features/me/points_mall/points_mall_second_controller.h"

#include "features/me/points_mall/points_mall_controller.h"
#include "framework/registry.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

PointsMallSecondController::PointsMallSecondController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

void PointsMallSecondController::onInit()
{
    UserProfileObserverMixin::onInit();
    if (const auto &assets = Userservice::instance()->userAssertsModel())
        userAssetsModelUpdate(*assets);
    bool ok = false;
    const int index = RouteArguments::value(this, QStringLiteral("index")).toInt(&ok);
    // A missing, unreadable or negative position becomes 0. One that is too large passes here and
    // ends as an empty grid, because category finds nothing for it.
    m_index = ok && index >= 0 ? index : 0;
    // The guarded pointer turns null if the mall controller is destroyed, and readProducts checks
    // for that.
    m_mall = Registry::instance().find<PointsMallController>();
    if (m_mall)
        connect(m_mall, &PointsMallController::categoriesChanged, this, &PointsMallSecondController::readProducts);
    readProducts();
}

QString PointsMallSecondController::titleKey() const
{
    return m_index == 0 ? QStringLiteral("pointsExchange") : QStringLiteral("merchandiseExchange");
}

void PointsMallSecondController::readProducts()
{
    // The tapped category's own products (a third category shows its own, not the second's).
    const MallRecords::Category *category = m_mall ? m_mall->category(m_index) : nullptr;
    // The products are copied because the category pointer does not outlive the mall's next
    // refresh.
    m_products = category ? category->products : QList<MallRecords::Product>();
    setPlaceHoldType(m_products.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
    emit listDataChanged();
}

QVariantList PointsMallSecondController::listData() const
{
    QVariantList list;
    for (const MallRecords::Product &p : m_products)
        list.append(p.toVariant());
    return list;
}

void PointsMallSecondController::cellItemClick(int row)
{
    // A refresh may have shortened the list since the row was drawn.
    if (row < 0 || row >= m_products.size())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/productdetailpage"), m_products.at(row).pageArguments());
}

void PointsMallSecondController::userAssetsModelUpdate(const TNUserAssertsModel &assets)
{
    setBalance(MallRecords::creatorBalance(assets));
}
