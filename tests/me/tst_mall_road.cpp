// The creator centre and the mall in the real window against the stand-in service, driven with
// mouse and keys: me tab -> creator centre -> mall -> a category -> a product -> exchange ->
// confirm -> the result shows the order, and the balance went down on every page below; then
// the orders, scrolled past the first twenty, with a code copied.
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/startup.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/me/ranklist/tn_ranklist_bot_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

// Qt Test runs the slots in the order they are declared, and they share one window and one
// session. Each case starts on the route where the one before it ended, so a case cannot be moved
// or run alone without rebuilding that state.
class TestMallRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }
    // The route and the page stack are waited for separately: the route may already be the new one
    // while the stack is still busy, and the next tap or key should come after that.
    void expectRoute(const QString &route)
    {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), route, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 20000);
    }

private slots:
    void initTestCase()
    {
        // The figures checked below (120 points, a stock of 20, the seeded orders) hold only from
        // the seed, so this comes before the client starts.
        QVERIFY(RoadSetup::standinAtTheSeed());
        GlobalConfig::init();
        m_engine = new QQmlApplicationEngine(this);
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        attach(m_window);
        // Key presses such as Escape and Left need an active window, so the cases wait for
        // activation before sending input.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void signInAndOpenTheCreatorCentre()
    {
        signInThroughTheWindow();
        auto *root = Registry::instance().find<RootTabbarController>();
        QVERIFY(root);
        // The macro evaluates the lambda again and again until it returns true. Each round taps
        // only if the tab is not yet chosen and the stack is idle, so a tap that had no effect is
        // repeated.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (root->currentIndex() != 4 && !stackBusy())
                    tap(item("tabButton4"));
                return root->currentIndex() == 4;
            }(),
            20000);
        // The entry has to be scrolled into view before a tap at its position can reach it.
        wheelUntilShown("personalScroll", "entry_creation_station");
        tapNamed("entry_creation_station");
        expectRoute("/authorspage");
        QTRY_COMPARE_WITH_TIMEOUT(text("authorBalance"), QString("120"), 20000);
        QCOMPARE(text("authorId"), QString("ID:10001"));
        tapNamed("authorId");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("10001"));
    }

    void buyAProductAndSeeTheBalanceFall()
    {
        tapNamed("authorEntry_2");
        expectRoute("/pointsmall");
        QTRY_VERIFY_WITH_TIMEOUT(item("mallCard_1"), 20000);
        // The second category holds five products, and its card fills that count into the
        // translated text.
        QCOMPARE(text("mallCardCount_1"), LanguageConfig::instance()->tf("altogether", {5}));
        QCOMPARE(text("mallBalance"), QString("120"));
        tapNamed("mallCard_0");
        expectRoute("/pointsmallsecond");
        QTRY_VERIFY_WITH_TIMEOUT(item("productCell_1"), 20000);
        tapNamed("productCell_1");
        expectRoute("/productdetailpage");
        QCOMPARE(text("productTitle"), QString("500 free points"));
        QCOMPARE(text("productStock"), t("inventory") + "20");
        QVERIFY(item("productFullPrice"));

        tapNamed("exchangeButton");
        QTRY_VERIFY_WITH_TIMEOUT(TNDialog::instance()->isShowing(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(text("dialogContent"), t("confirmExchange"), 20000);
        tapNamed("dialogConfirm");
        expectRoute("/tn-exchange-success");
        QCOMPARE(StandinControl::requests("buy_CoinStore_Creator").size(), 1);
        // The service keeps the newest order first, so first() is the one just bought. Its number
        // is part of the names of the items on the result page.
        const QJsonObject newest = StandinControl::store().value("mall").toObject().value("orders").toObject()
                                       .value("10001").toArray().first().toObject();
        QTRY_VERIFY_WITH_TIMEOUT(item("orderNumber_" + newest.value("orderID").toString()), 20000);
        QCOMPARE(text("orderAmount_" + newest.value("orderID").toString()), QString("80"));
        QVERIFY(!item("orderCode_" + newest.value("orderID").toString())); // a points product has no code

        // Back through the pages below: each shows the deducted balance, and the stock followed.
        escape();
        expectRoute("/productdetailpage");
        // The stock is waited for because it comes from a fresh read of the catalogue: 20 less the
        // one bought. The balances below are compared at once, 120 - 80 = 40.
        QTRY_COMPARE_WITH_TIMEOUT(text("productStock"), t("inventory") + "19", 20000);
        escape();
        expectRoute("/pointsmallsecond");
        QCOMPARE(text("mallBalance"), QString("40"));
        escape();
        expectRoute("/pointsmall");
        QCOMPARE(text("mallBalance"), QString("40"));
        escape();
        expectRoute("/authorspage");
        QCOMPARE(text("authorBalance"), QString("40"));
    }

    void ordersScrollPastTwentyAndCopyACode()
    {
        tapNamed("authorEntry_3");
        expectRoute("/tn-order-list");
        QTRY_VERIFY_WITH_TIMEOUT(item("orderRow_0"), 20000);
        // The seed's fourth newest order (after the one bought) is merchandise: its code copies.
        tapNamed("orderCode_20261210400000024");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("TV-SEED0024"));
        QCOMPARE(TNToast::instance()->lastText(), t("copy_success"));
        // The list is scrolled in steps. The first page brings rows 0 to 19, so row 23 can appear
        // only after the second page has loaded; with 25 seeded orders and the one bought, row 25
        // is the last.
        for (int row : {5, 10, 15, 19, 23, 25})
            wheelUntilShown("orderList", "orderRow_" + QString::number(row));
        // Exactly two requests are expected for the whole scroll, one for each page of orders.
        QTRY_COMPARE_WITH_TIMEOUT(StandinControl::requests("get_CoinStore_Creator_History").size(), 2, 20000);
        escape();
        expectRoute("/authorspage");
    }

    void rankingsSwitchPages()
    {
        tapNamed("authorEntry_0");
        expectRoute("/tn-ranklist-bot");
        QTRY_VERIFY_WITH_TIMEOUT(item("rankRow_0_0"), 20000);
        auto *ranks = Registry::instance().find<TnRanklistBotController>();
        QVERIFY(ranks);
        // The page is changed once by tapping its tab and once by the Left key, and both must move
        // the same pageIndex.
        tapNamed("rankTab_1");
        QTRY_COMPARE_WITH_TIMEOUT(ranks->pageIndex(), 1, 20000);
        QVERIFY(item("rankRow_1_0"));
        key(Qt::Key_Left);
        QTRY_COMPARE_WITH_TIMEOUT(ranks->pageIndex(), 0, 20000);
        escape();
        expectRoute("/authorspage");
        // The second Escape leaves the creator centre too, so the window ends on the root page.
        escape();
        expectRoute("/root-tabbar");
    }

    void cleanupTestCase()
    {
        // The engine is a child of this object, but it is deleted here while the application is
        // still running. Deleting a child removes it from its parent, so it is not deleted a
        // second time.
        delete m_engine;
        m_engine = nullptr;
    }
};

QTEST_MAIN(TestMallRoad)
#include "tst_mall_road.moc"
