// The creator centre, the rankings, the creator-points mall, purchases and orders against the
// stand-in service: browsing, a purchase of each kind that moves balance, stock and orders
// together, refused purchases (not enough points, sold out, lost connection) that charge
// nothing, and the orders paged past twenty with a code copied.
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/me/author_page/tn_author_page_controller.h"
#include "features/me/order_list/tn_order_list_controller.h"
#include "features/me/points_mall/points_mall_controller.h"
#include "features/me/points_mall/points_mall_second_controller.h"
#include "features/me/product_detail/producto_detail_controller.h"
#include "features/me/ranklist/tn_ranklist_bot_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

// The cases run in the order declared and build on one another through the service's stored state,
// which is reset only once at the start. Creator points go 120, 40, 10 and the orders 25, 26, 27,
// so a new purchase in one case changes the figures expected in all later ones.
class TestMallService : public QObject
{
    Q_OBJECT
    template <typename C>
    C *open(const QString &route, const QVariantMap &args = {})
    {
        // The controller is looked up straight after the navigation, so the page has to register
        // it before toNamed returns.
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }
    void closeAll()
    {
        // The loop ends when the stack is empty, when back() refuses, or after twelve steps, so a
        // page that will not close cannot hang the run.
        for (int i = 0; i < 12 && Navigator::instance()->depth() > 0; ++i)
            if (!Navigator::instance()->back())
                break;
    }
    // Counts the requests of this type since the log was last cleared. cleanup() clears it after
    // each case, so the numbers are per case.
    int sent(const QString &type) { return int(StandinControl::requests(type).size()); }
    QString t(const char *key) { return LanguageConfig::translate(QString::fromLatin1(key)); }
    QString creatorPoints() { return Userservice::instance()->userAssertsModel()->coin_creator; }
    // Reads the account as the service holds it, not the device's copy, so the cases can check
    // that both agree. If the user is not found, the empty object makes the comparisons with its
    // values fail.
    QJsonObject storedUser()
    {
        for (const QJsonValue &u : StandinControl::store().value("users").toObject().value("list").toArray())
            if (u.toObject().value("ID").toString() == "10001")
                return u.toObject();
        return {};
    }
    // Searches the categories in turn and returns the first product with this index, so a case
    // need not know which category holds it.
    QJsonObject storedProduct(const QString &index)
    {
        for (const QJsonValue &c : StandinControl::store().value("mall").toObject().value("categories").toArray())
            for (const QJsonValue &p : c.toObject().value("list").toArray())
                if (p.toObject().value("index").toString() == index)
                    return p.toObject();
        return {};
    }
    int storedOrders()
    {
        return int(StandinControl::store().value("mall").toObject().value("orders").toObject().value("10001").toArray().size());
    }
    // The service's own text of the last refused purchase.
    QString refusal()
    {
        // last() needs at least one logged purchase, so call this only after buy() in the same
        // case.
        const QJsonObject answer = StandinControl::requests("buy_CoinStore_Creator").last().toObject().value("answer").toObject();
        return answer.value("error").toString();
    }
    // The mall, then the category, then one product, as a user reaches them.
    ProductoDetailController *openProduct(int category, int row)
    {
        // Category and row are positions in the catalogue, so it must have arrived before either
        // is clicked. qWaitFor is used because the QTRY macros return without a value and cannot
        // stand in a function that returns a pointer; callers check for null.
        auto *mall = open<PointsMallController>("/pointsmall");
        if (!QTest::qWaitFor([mall] { return mall->categories().size() >= 2; }, 10000))
            return nullptr;
        mall->cellItemClick(category);
        auto *second = Registry::instance().find<PointsMallSecondController>();
        if (!second)
            return nullptr;
        // The click opens the product page, whose controller is then taken from the registry.
        second->cellItemClick(row);
        return Registry::instance().find<ProductoDetailController>();
    }
    // Confirms the purchase and waits for it to end.
    void buy(ProductoDetailController *product)
    {
        // exchangeClick only brings up the dialog; the purchase is sent once it is confirmed.
        product->exchangeClick();
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        // This wait ends the same way for a purchase made, refused or cut off. The caller has to
        // tell them apart by the route, the toast or the stored data.
        QTRY_VERIFY_WITH_TIMEOUT(!product->buying() && !TNLoading::instance()->showing(), 10000);
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        ServiceWiring::connectSession();
        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        // The sign-in finishes later, so it is waited for. If it does not, the last toast is
        // printed as the reason.
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
    }
    void cleanup()
    {
        // Faults go first so that nothing done while closing meets one. The dialog is closed
        // before the pages below it, and the request log is cleared last, after loading has ended,
        // so late requests are not counted in the next case.
        StandinControl::clearFaults();
        if (TNDialog::instance()->isShowing())
            TNDialog::instance()->close();
        closeAll();
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        StandinControl::clearRequests();
    }

    void creatorCentreShowsTheBalanceAndOpensItsEntries()
    {
        auto *centre = open<TNAuthorPageController>("/authorspage");
        QCOMPARE(centre->balance(), QString("120"));
        QCOMPARE(centre->userID(), QString("10001"));
        centre->copyUserId();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("10001"));
        QCOMPARE(TNToast::instance()->lastText(), t("copy_success"));
        // The route stack expected for each entry, by its position. The first two entries open the
        // same ranking route.
        const QStringList expected[] = {{"/authorspage", "/tn-ranklist-bot"}, {"/authorspage", "/tn-ranklist-bot"},
                                        {"/authorspage", "/pointsmall"}, {"/authorspage", "/tn-order-list"}};
        for (int i = 0; i < 4; ++i) {
            centre->optionClick(i);
            QCOMPARE(Navigator::instance()->routeStack(), expected[i]);
            // Each page has its answer before it closes, so none arrives during a later case.
            auto *ranks = Registry::instance().find<TnRanklistBotController>();
            auto *mall = Registry::instance().find<PointsMallController>();
            auto *orders = Registry::instance().find<TnOrderListController>();
            // Whichever of the three pages is open satisfies its own part of the condition; a
            // controller that is not registered is null and is passed over.
            QTRY_VERIFY_WITH_TIMEOUT((ranks && !ranks->hottest().isEmpty()) || (mall && !mall->categories().isEmpty())
                                         || (orders && orders->count() > 0),
                                     10000);
            Navigator::instance()->back();
        }
        // The entries are 0 to 3, so 4 is just past the end and must open nothing.
        centre->optionClick(4);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/authorspage"));
    }

    void rankingsListBothKindsAndSurviveAFailure()
    {
        auto *bots = open<TnRanklistBotController>("/tn-ranklist-bot", {{"type", "bot"}});
        QVERIFY(bots->isBot());
        QTRY_VERIFY_WITH_TIMEOUT(!bots->hottest().isEmpty(), 10000);
        QVERIFY(!bots->trending().isEmpty());
        QCOMPARE(bots->titleKey(), QString("characterPopularityRanking"));
        QVERIFY(!bots->hottest().first().toMap().value("name").toString().isEmpty());
        QCOMPARE(sent("get_AI_Custom_Rank"), 1);
        // The first ranking is closed so that the same route is opened afresh with other
        // arguments.
        closeAll();
        // Any other type (or none) is the scene ranking; a failure leaves the page usable.
        StandinControl::fault("status500", "get_AI_Multi_Rank");
        auto *scenes = open<TnRanklistBotController>("/tn-ranklist-bot", {});
        QVERIFY(!scenes->isBot());
        QCOMPARE(scenes->titleKey(), QString("scenarioPopularityRanking"));
        // The request is waited for before the loading state. Loading might not be showing yet,
        // and checking it alone could pass before anything was sent.
        QTRY_COMPARE_WITH_TIMEOUT(sent("get_AI_Multi_Rank"), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        QVERIFY(scenes->hottest().isEmpty());
        QVERIFY(!TNToast::instance()->lastText().isEmpty());
    }

    void mallBrowsesCategoriesAndKeepsTheChosenOneAcrossARefresh()
    {
        auto *mall = open<PointsMallController>("/pointsmall");
        QCOMPARE(mall->balance(), QString("120"));
        QTRY_COMPARE_WITH_TIMEOUT(mall->categories().size(), 2, 10000);
        const QVariantMap points = mall->categoryList().at(0).toMap();
        const QVariantMap goods = mall->categoryList().at(1).toMap();
        QCOMPARE(points.value("type").toString(), QString("Points")); // the service's own name
        // This category has fewer than four products, so all three give a picture; the next one
        // has five and is cut to four.
        QCOMPARE(points.value("preview").toStringList().size(), 3);
        QCOMPARE(goods.value("count").toInt(), 5);
        QCOMPARE(goods.value("preview").toStringList().size(), 4);

        mall->cellItemClick(1);
        auto *second = Registry::instance().find<PointsMallSecondController>();
        QCOMPARE(second->titleKey(), QString("merchandiseExchange"));
        QCOMPARE(second->listData().size(), 5);
        QCOMPARE(second->listData().first().toMap().value("title").toString(), QString("Lighthouse postcard set"));
        // The refresh is asked of the mall page while the category page lies above it. The
        // category page must keep its chosen category and its products when the catalogue is
        // replaced.
        mall->getProduct();
        // One read came from opening the mall and the second from this refresh.
        QTRY_COMPARE_WITH_TIMEOUT(sent("get_CoinStore_Creator_List"), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!mall->loading(), 10000);
        QCOMPARE(second->titleKey(), QString("merchandiseExchange"));
        QCOMPARE(second->listData().first().toMap().value("title").toString(), QString("Lighthouse postcard set"));
        // A failed refresh keeps the catalogue shown.
        StandinControl::fault("status500", "get_CoinStore_Creator_List");
        mall->getProduct();
        QTRY_VERIFY_WITH_TIMEOUT(!mall->loading(), 10000);
        QCOMPARE(mall->categories().size(), 2);
        // The category page takes its products from the same catalogue, so they too must survive
        // the failure.
        QCOMPARE(second->listData().size(), 5);

        second->cellItemClick(0);
        auto *product = Registry::instance().find<ProductoDetailController>();
        QCOMPARE(product->storage(), QString("1"));
        // The discount is the price actually charged, not the amount taken off: buying this
        // product later takes the balance from 40 to 30 less, which is 10.
        QCOMPARE(product->discount(), QString("30"));
        QVERIFY(product->showFullPrice());
        QCOMPARE(product->imgList().size(), 3);
        // "cancel" sends nothing.
        product->exchangeClick();
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->cancelTapped();
        QVERIFY(!TNDialog::instance()->isShowing());
        // The request log shows that cancelling ended the matter on the device and no purchase
        // reached the service.
        QCOMPARE(sent("buy_CoinStore_Creator"), 0);
    }

    void aPointsProductMovesBalanceStockAndOrdersTogether()
    {
        // The creator centre is opened first and stays below the mall pages, so its balance can be
        // checked after the purchase without opening it again.
        auto *centre = open<TNAuthorPageController>("/authorspage");
        ProductoDetailController *product = openProduct(0, 1); // 500 free points for 80
        QVERIFY(product);
        QCOMPARE(product->productId(), QString("p500"));
        QCOMPARE(product->storage(), QString("20"));
        const int ordersBefore = storedOrders();

        // However often it is pressed, one dialog and one purchase.
        product->exchangeClick();
        // The presses cover two moments: this one comes before the dialog has been answered, and
        // the one after the confirmation comes while the purchase is on its way. Neither may lead
        // to a second request.
        product->exchangeClick();
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        product->exchangeClick();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-exchange-success"), 10000);
        // Counted only after the result page is reached, when a second request from the extra
        // presses would already be in the log.
        QCOMPARE(sent("buy_CoinStore_Creator"), 1);
        QCOMPARE(StandinControl::requests("buy_CoinStore_Creator").first().toObject().value("request").toObject()
                     .value("productID").toString(), QString("p500"));

        auto *result = Registry::instance().find<TnExchangeSuccessController>();
        const QVariantMap order = result->order();
        QCOMPARE(order.value("type").toString(), QString("1"));
        // A points product carries no redemption code, and the order shown straight after a
        // purchase has no time.
        QCOMPARE(order.value("content").toString(), QString());
        QCOMPARE(order.value("amount").toString(), QString("80"));
        QCOMPARE(order.value("time").toString(), QString());
        QVERIFY(!order.value("orderID").toString().isEmpty());

        // Balances follow on the device and in every open page below, and match the service.
        QCOMPARE(creatorPoints(), QString("40"));
        // The product's 500 free points are credited in the same step that takes its price of 80
        // from the creator points.
        QCOMPARE(Userservice::instance()->userAssertsModel()->credit_free, QString("800"));
        QCOMPARE(centre->balance(), QString("40"));
        QCOMPARE(Registry::instance().find<PointsMallController>()->balance(), QString("40"));
        QCOMPARE(Registry::instance().find<PointsMallSecondController>()->balance(), QString("40"));
        // The service's own record must match what the device worked out for itself: balances,
        // stock and one more order.
        QCOMPARE(storedUser().value("coin_creator").toString(), QString("40"));
        QCOMPARE(storedUser().value("credit_free").toString(), QString("800"));
        QCOMPARE(storedProduct("p500").value("stock").toString(), QString("19"));
        QCOMPARE(storedOrders(), ordersBefore + 1);
        // The assets and the catalogue are read again; the product page's stock follows.
        QTRY_COMPARE_WITH_TIMEOUT(product->storage(), QString("19"), 10000);

        // Leaves the result page, so the order list opens above the product page.
        Navigator::instance()->back();
        auto *orders = open<TnOrderListController>("/tn-order-list");
        QTRY_COMPARE_WITH_TIMEOUT(orders->count(), 20, 10000);
        // The newest order comes first in the list, so its number must be the one the result page
        // showed.
        QCOMPARE(orders->orderList().first().toMap().value("orderID"), order.value("orderID"));
    }

    void merchandiseGivesACodeThenSellsOut()
    {
        // The artbook costs more than the 40 points left: refused, nothing charged.
        auto *artbook = openProduct(1, 2);
        QVERIFY(artbook);
        QCOMPARE(artbook->productId(), QString("g-artbook"));
        const int ordersBefore = storedOrders();
        buy(artbook);
        // The text is kept so that the sold-out refusal further down can be told from this one.
        const QString notEnough = refusal();
        QVERIFY(!notEnough.isEmpty());
        QCOMPARE(TNToast::instance()->lastText(), notEnough);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/productdetailpage"));
        QCOMPARE(creatorPoints(), QString("40"));
        QCOMPARE(storedUser().value("coin_creator").toString(), QString("40"));
        QCOMPARE(storedProduct("g-artbook").value("stock").toString(), QString("3"));
        QCOMPARE(storedOrders(), ordersBefore);
        // Everything is closed so that openProduct starts from a newly opened mall.
        closeAll();

        // The last postcard set, for 30: a redemption code, and the stock runs out.
        auto *product = openProduct(1, 0);
        QVERIFY(product);
        // Taken before the purchase, so these arguments still carry a stock of 1. They are used
        // below to open a page that is out of date.
        const QVariantMap oldArguments = product->arguments();
        buy(product);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-exchange-success"), 10000);
        const QVariantMap order = Registry::instance().find<TnExchangeSuccessController>()->order();
        QVERIFY(order.value("content").toString().startsWith("TV-"));
        QCOMPARE(order.value("type").toString(), QString("2"));
        // 40 - 30 = 10. Merchandise credits no free points, so those stay at 800.
        QCOMPARE(creatorPoints(), QString("10"));
        QCOMPARE(Userservice::instance()->userAssertsModel()->credit_free, QString("800"));
        // The stock falls from 1 to 0 once the catalogue has been read again, and that alone turns
        // canBuy off.
        QTRY_COMPARE_WITH_TIMEOUT(product->storage(), QString("0"), 10000);
        QVERIFY(!product->canBuy());

        // A page still showing the old stock is refused by the service and charges nothing.
        closeAll();
        auto *stale = open<ProductoDetailController>("/productdetailpage", oldArguments);
        // The page is opened directly with the saved arguments instead of through the mall, so it
        // still believes one is left and lets the purchase go out.
        QVERIFY(stale->canBuy());
        buy(stale);
        QCOMPARE(TNToast::instance()->lastText(), refusal());
        // The 10 points left would not cover the price of 30 either. The differing text shows that
        // this refusal is not the artbook's one for too few points.
        QVERIFY(refusal() != notEnough);
        QCOMPARE(creatorPoints(), QString("10"));
        QCOMPARE(storedUser().value("coin_creator").toString(), QString("10"));
        // ordersBefore was taken before both refusals and the one success, so exactly one more
        // order means neither refusal stored anything.
        QCOMPARE(storedOrders(), ordersBefore + 1);
    }

    void aLostConnectionSaysSoAndChargesNothing()
    {
        ProductoDetailController *product = openProduct(0, 0);
        QVERIFY(product);
        const int ordersBefore = storedOrders();
        // The count before the purchase is the baseline for seeing that the account is read again
        // afterwards.
        const int assetReads = sent("get_User_Info");
        QVERIFY(StandinControl::fault("reset", "buy_CoinStore_Creator"));
        buy(product);
        // No answer arrived, so there is no text from the service to show and the app uses its own
        // translated message.
        QCOMPARE(TNToast::instance()->lastText(), t("mall_purchase_connection_lost"));
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/productdetailpage"));
        QCOMPARE(storedOrders(), ordersBefore);
        QCOMPARE(storedUser().value("coin_creator").toString(), QString("10"));
        // The balances are read again, since the purchase might have gone through.
        QTRY_VERIFY_WITH_TIMEOUT(sent("get_User_Info") > assetReads, 10000);
        // The balance read back equals the one before the attempt, as the service stored no
        // purchase.
        QCOMPARE(creatorPoints(), QString("10"));
    }

    void ordersPagePastTwentyAndCopyTheirCodes()
    {
        auto *orders = open<TnOrderListController>("/tn-order-list");
        QTRY_COMPARE_WITH_TIMEOUT(orders->count(), 20, 10000);
        const int total = storedOrders(); // 25 seeded and the two bought above
        // This holds only if both purchases of the earlier cases went through.
        QCOMPARE(total, 27);
        QVERIFY(!orders->noMore());
        orders->onLoad();
        orders->onLoad(); // while a page is on its way, nothing more is asked
        // The second page brings the remaining 7 orders: 20 + 7 = 27.
        QTRY_COMPARE_WITH_TIMEOUT(orders->count(), total, 10000);
        QVERIFY(orders->noMore());
        const QJsonArray pages = StandinControl::requests("get_CoinStore_Creator_History");
        // Opening the page sent the first request and the two onLoad calls only one more. It
        // starts at 20, the number of orders already held.
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(1).toObject().value("request").toObject().value("startNum").toInt(), 20);

        // An empty page does not skip anything: the next one starts after what is held.
        orders->onLoad();
        // onLoad still asks when noMore is set, so a third request goes out, starting at 27.
        QTRY_COMPARE_WITH_TIMEOUT(sent("get_CoinStore_Creator_History"), 3, 10000);
        QCOMPARE(StandinControl::requests("get_CoinStore_Creator_History").at(2).toObject().value("request").toObject()
                     .value("startNum").toInt(), total);

        // A failed refresh keeps the orders shown; a good one starts again at the first page.
        QSignalSpy refreshed(orders, &TnOrderListController::refreshFinished);
        // The count of 1 limits the fault to the next request, so the second refresh below
        // succeeds without clearing it.
        StandinControl::fault("status500", "get_CoinStore_Creator_History", "*", {{"count", 1}});
        orders->onRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(refreshed.size(), 1, 10000);
        // The signal's argument says whether the refresh succeeded.
        QCOMPARE(refreshed.at(0).at(0).toBool(), false);
        QCOMPARE(orders->count(), total);
        orders->onRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(refreshed.size(), 2, 10000);
        // A good refresh replaces the list instead of adding to it, so 27 orders become the 20 of
        // the first page.
        QCOMPARE(orders->count(), 20);

        // A pull-down while the first page is still on its way: the first page once, not twice.
        // The first page's answer is held back a second, so it arrives after the pull-down's.
        closeAll();
        StandinControl::fault("stall", "get_CoinStore_Creator_History", "*", {{"count", 1}, {"seconds", 1}});
        // Opening the page sends the request that is held back. The earlier pages were closed, so
        // the pointer has to be taken again, and the new spy has to watch this controller.
        orders = open<TnOrderListController>("/tn-order-list");
        QSignalSpy again(orders, &TnOrderListController::refreshFinished);
        orders->onRefresh();
        // Only the pull-down reports here; its answer overtakes the held one and fills the list.
        QTRY_COMPARE_WITH_TIMEOUT(again.size(), 1, 10000);
        QCOMPARE(orders->count(), 20);
        // Two seconds outlast the one-second hold, so the late answer has arrived before the count
        // is checked again. Added to the list, it would make 40.
        QTest::qWait(2000); // the held answer arrives meanwhile and must change nothing
        QCOMPARE(orders->count(), 20);

        // The newest merchandise order's code, copied.
        QString code;
        // The list runs from newest to oldest, so the first order that is not of type 1 is the
        // newest merchandise.
        for (const QVariant &o : orders->orderList())
            if (o.toMap().value("type") != "1") {
                code = o.toMap().value("content").toString();
                break;
            }
        // This also fails when the loop found no merchandise, since the code is then still empty.
        QVERIFY(code.startsWith("TV-"));
        orders->copyText(code);
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QCOMPARE(TNToast::instance()->lastText(), t("copy_success"));
    }
};

// The cases read the clipboard, which needs a GUI application, so the guiless main would not do
// here.
QTEST_MAIN(TestMallService)
#include "tst_mall_service.moc"
