/*
 * Runs the product page and supplies the success page after it. The product comes from the route
 * arguments; a purchase goes from exchangeClick through the confirmation to buy, and from there to
 * purchased or refreshAfterPurchase. m_confirming covers the time of the dialog and buying the
 * time of the request, so together they hold back a second purchase. A refreshed catalogue changes
 * only the stock shown here. TnExchangeSuccessController builds its order from its own route
 * arguments.
 */
#include "features/me/product_detail/producto_detail_controller.h"

#include <QPointer>

#include "features/me/points_mall/points_mall_controller.h"
#include "foundation/language.h"
#include "framework/registry.h"
#include "framework/route_results.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

namespace {
QString tr_(const char *key)
{
    return LanguageConfig::translate(QString::fromLatin1(key));
}
}

ProductoDetailController::ProductoDetailController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

void ProductoDetailController::onInit()
{
    UserProfileObserverMixin::onInit();
    const RouteArguments::Reader args(this);
    for (const QVariant &url : args.value(QStringLiteral("imgList")).toList())
        if (url.canConvert<QString>())
            m_imgList.append(url.toString());
    m_title = args.value(QStringLiteral("title")).toString();
    m_cost = args.value(QStringLiteral("cost")).toString();
    m_intro = args.value(QStringLiteral("intro")).toString();
    m_productId = args.value(QStringLiteral("index")).toString();
    m_discount = args.value(QStringLiteral("discount")).toString();
    setStorage(args.value(QStringLiteral("storage")).toString());
    // Sent once after all fields are set, so a reader never sees half a product. The stock has its
    // own setter because it can change later.
    emit productChanged();
    // Without a mall controller the stock stays as the route gave it.
    if (auto *mall = Registry::instance().find<PointsMallController>())
        connect(mall, &PointsMallController::categoriesChanged, this, &ProductoDetailController::followCatalogue);
}

void ProductoDetailController::exchangeClick()
{
    // One purchase at a time: a second press while one is confirmed or on its way does nothing.
    if (m_confirming || buying() || !canBuy())
        return;
    TNConfirm dialog;
    dialog.title = tr_("warning");
    dialog.content = tr_("confirmExchange");
    dialog.cancelText = tr_("cancel");
    dialog.confirmText = tr_("ack");
    dialog.barrierDismissible = false;
    // The page may be gone when the user answers. The guarded pointer is then null, and the dialog
    // is closed before that check so that it goes away in either case.
    QPointer<ProductoDetailController> self(this);
    const bool shown = UiPort::instance()->confirm(dialog, [self](bool confirmed, UiPort::Closer close) {
        close();
        if (!self)
            return;
        self->m_confirming = false;
        if (confirmed)
            self->buy();
    });
    // If no dialog came up the flag stays false, and the next press is not blocked.
    m_confirming = shown;
}

void ProductoDetailController::buy()
{
    if (buying())
        return;
    // Raised before the request leaves, so that a further press is refused by exchangeClick and by
    // the check above.
    setBuying(true);
    UiPort::Closer close = UiPort::instance()->showLoading();
    TNPostOptions options;
    options.enablePrint = true;
    ServiceLink::instance()->post(TNCommand::session(QStringLiteral("buy_CoinStore_Creator"))
                                      .set(QStringLiteral("productID"), m_productId),
                                  this, [this, close](const TNRespones<> &r) {
        // The loading display and the buying flag are cleared before the outcome is examined, so
        // each of the branches below leaves the page usable.
        close();
        setBuying(false);
        // This must be tested before isSuccess, or a lost answer would be reported as a refused
        // purchase and the balances would not be read again.
        if (r.code == Api::kTransportFailure) {
            // The answer was lost: the purchase may or may not have gone through, so the balances
            // are read again and the user is pointed to the orders before trying again.
            UiPort::instance()->toast(tr_("mall_purchase_connection_lost"));
            refreshAfterPurchase();
            return;
        }
        // The service refused the purchase, so there is nothing to refresh. An error without text
        // gets the general message.
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip({}, r.error.isEmpty() ? tr_("request_unknow_error_tip") : r.error);
            return;
        }
        const auto bought = r.json ? MallRecords::purchase(*r.json) : std::nullopt;
        if (!bought) {
            // Bought, but the answer cannot be shown: the orders page has it.
            UiPort::instance()->toast(tr_("mall_purchase_unreadable"));
            refreshAfterPurchase();
            return;
        }
        purchased(*bought);
    }, options);
}

void ProductoDetailController::purchased(const MallRecords::Purchase &bought)
{
    // The success page gets its values as arguments and needs nothing from this page. The "cost"
    // sent is m_discount, the same amount used for the balance below; value(0) gives an empty
    // address when there are no images, and "content" stays empty for a purchase of points.
    UiPort::instance()->openRoute(QStringLiteral("/tn-exchange-success"),
                                  QVariantMap{{QStringLiteral("title"), m_title},
                                              {QStringLiteral("orderID"), bought.orderID},
                                              {QStringLiteral("url"), m_imgList.value(0)},
                                              {QStringLiteral("cost"), m_discount},
                                              {QStringLiteral("content"), bought.isPoints() ? QString() : bought.product},
                                              {QStringLiteral("time"), QString()},
                                              {QStringLiteral("type"), bought.type}});
    Userservice *session = Userservice::instance();
    // Shows the new balance without waiting for the service. It is saved before the refresh is
    // requested, so the service's figures come last and win. With no assets held there is nothing
    // to work from, and only the refresh applies.
    if (const auto &assets = session->userAssertsModel())
        session->saveUserAssertsInfo(MallRecords::assetsAfter(*assets, bought, m_discount));
    refreshAfterPurchase();
}

void ProductoDetailController::refreshAfterPurchase()
{
    // The service's own balances replace the ones worked out here once they arrive.
    Userservice *session = Userservice::instance();
    // The user service is handed in and captured in place of this page, so the answer does not
    // touch a page that was closed meanwhile.
    session->requestUserAssetsModel(session, [session](const TNRespones<TNUserAssertsModel> &r) {
        if (r.isSuccess && r.data)
            session->saveUserAssertsInfo(*r.data);
    });
    // The new catalogue also comes back to this page through categoriesChanged and
    // followCatalogue, which updates the stock.
    if (auto *mall = Registry::instance().find<PointsMallController>())
        mall->getProduct();
}

void ProductoDetailController::followCatalogue()
{
    auto *mall = Registry::instance().find<PointsMallController>();
    if (!mall)
        return;
    // The first product with this ID decides. If the catalogue no longer lists it, the last known
    // stock stays.
    for (const MallRecords::Category &category : mall->categories())
        for (const MallRecords::Product &product : category.products)
            if (product.index == m_productId) {
                setStorage(product.stock);
                return;
            }
}

TnExchangeSuccessController::TnExchangeSuccessController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QVariantMap TnExchangeSuccessController::order() const
{
    const RouteArguments::Reader args(this);
    auto text = [&args](const char *key) { return args.value(QLatin1String(key)).toString(); };
    // The presence of "discount" decides, not its content. Arguments with cost "100" and discount
    // "80" give "80", and cost "100" alone gives "100". The arguments from purchased carry only
    // "cost", which already holds the discounted amount.
    const QString amount = args.has(QStringLiteral("discount")) ? text("discount") : text("cost");
    return {{QStringLiteral("title"), text("title")}, {QStringLiteral("orderID"), text("orderID")},
            {QStringLiteral("url"), text("url")}, {QStringLiteral("amount"), amount},
            {QStringLiteral("content"), text("content")}, {QStringLiteral("time"), text("time")},
            {QStringLiteral("type"), text("type")}};
}
