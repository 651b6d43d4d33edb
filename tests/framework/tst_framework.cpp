/*
 * Drives page navigation, controller registration and shutdown, guarded continuations and
 * notification delivery through the process-wide singletons. A page opened by name gets its
 * controller from the route's binding, the registry hands that controller out by type, and closing
 * the page takes it away again. Because this state outlives a single test, it is emptied before
 * each one. Tests that install their own route table put the application's table back as their
 * last step. Deletion and readiness arrive through the event loop, so they are awaited, while
 * closing and results are checked at once.
 */
#include <QSignalSpy>
#include <QtTest>

#include "app/app_pages.h"
#include "framework/navigator.h"
#include "framework/open_controllers.h"
#include "framework/registry.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_lifetime.h"
#include "services/notification_center.h"
#include "support/test_support.h"

// Counts lifecycle hooks in statics rather than in the object, so a test can still read the totals
// after the controller has been deleted.
class ProbeController : public TNBaseGetXController
{
    Q_OBJECT
public:
    // Totals over all instances: a test that makes two probes sees the sum, not a count for each.
    static inline int inits = 0, readies = 0, closes = 0;
    // Names in order of arrival; the data sent along with a notification is dropped.
    QStringList received;
    void performAsyncOperation(const QString &name, const QVariant &) override { received.append(name); }

protected:
    void onInit() override
    {
        TNBaseGetXController::onInit();
        ++inits;
    }
    void onReady() override { ++readies; }
    void onClose() override
    {
        ++closes;
        TNBaseGetXController::onClose();
    }
};

// A second controller type without behaviour of its own, used to tell registry entries apart by
// type and to put an unrelated page between two probe pages.
class OtherController : public TNBaseGetXController
{
    Q_OBJECT
};

class TestFramework : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    // QtTest runs this before every test function, unlike initTestCase, which runs once. The
    // counters are zeroed last, so closes caused by emptying the navigator and the registry don't
    // leak into the next test's totals.
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
        ProbeController::inits = ProbeController::readies = ProbeController::closes = 0;
    }

    void registryFirstRegistrationWinsAndLazyCreation()
    {
        Registry &r = Registry::instance();
        QVERIFY(r.lazyPut<ProbeController>());
        QVERIFY(!r.lazyPut<ProbeController>());
        QCOMPARE(ProbeController::inits, 0); // lazy: nothing made yet
        // The first find makes the registered controller and runs onInit before it returns, which
        // is why the count is already 1 two lines further down.
        ProbeController *first = r.find<ProbeController>();
        QVERIFY(first);
        QCOMPARE(ProbeController::inits, 1);
        QCOMPARE(r.find<ProbeController>(), first);
        auto *second = new ProbeController();
        QPointer<ProbeController> guard = second;
        // put takes the object over even when the type is already registered: the existing
        // controller stays and the newcomer is deleted. Don't keep using a pointer passed to put
        // unless it is known to have won.
        r.put(second);
        QCOMPARE(r.find<ProbeController>(), first);
        QTRY_VERIFY(guard.isNull()); // the loser is discarded
        // The tag is part of the key. An entry under "a" doesn't make the untagged type count as
        // registered.
        QVERIFY(r.put(new OtherController(), QStringLiteral("a")));
        QVERIFY(r.isRegistered<OtherController>(QStringLiteral("a")));
        QVERIFY(!r.isRegistered<OtherController>());
        QVERIFY(r.remove<ProbeController>());
        // The count covers both probes made here, so a total of 1 also shows that the discarded
        // one was deleted without running onClose.
        QCOMPARE(ProbeController::closes, 1);
        QVERIFY(!r.isRegistered<ProbeController>());
    }

    // The program's end closes every controller still alive (each writes what it keeps), newest
    // first, once; a lazy registration never made stays unmade and nothing is deleted.
    void closeAllClosesLivingControllersOnce()
    {
        Registry &r = Registry::instance();
        QStringList order;
        auto *probe = r.put(new ProbeController(), QStringLiteral("older"));
        auto *other = r.put(new OtherController(), QStringLiteral("newer"));
        // Shares its type with "older" but not its tag. Had closeAll made it, inits would read 2
        // instead of 1 below.
        QVERIFY(r.lazyPut<ProbeController>(QStringLiteral("never made")));
        connect(probe, &FrameworkController::closed, this, [&] { order << QStringLiteral("older"); });
        connect(other, &FrameworkController::closed, this, [&] { order << QStringLiteral("newer"); });
        OpenControllers::closeAll();
        QCOMPARE(order, (QStringList{QStringLiteral("newer"), QStringLiteral("older")}));
        QCOMPARE(ProbeController::closes, 1);
        QCOMPARE(ProbeController::inits, 1);
        QVERIFY(probe->isClosed() && other->isClosed());
        // A second call must find nothing left to close. The controllers also stay registered, so
        // find still returns the same pointer afterwards.
        OpenControllers::closeAll();
        QCOMPARE(ProbeController::closes, 1);
        QCOMPARE(r.find<ProbeController>(QStringLiteral("older")), probe);
    }

    void routeTableOrderAndLookup()
    {
        const auto &routes = AppPages::routes();
        // Exact counts: adding or removing a route means changing this number, and the one below
        // too if the route is top level. At present 117 - 100 = 17 entries are nested.
        QCOMPARE(routes.size(), 117);
        int topLevel = 0;
        for (const RouteEntry &entry : routes)
            topLevel += entry.topLevel ? 1 : 0;
        QCOMPARE(topLevel, 100);
        QCOMPARE(routes.first().name, QStringLiteral("/home"));
        // Nested routes sit in the same flat list under their full path. That is why
        // "/ai-square/search-page" is found below, while "/search-page" alone is not.
        QCOMPARE(routes.at(1).name, QStringLiteral("/home/announcement"));
        Navigator *nav = Navigator::instance();
        const RouteEntry *search = nav->findRoute(QStringLiteral("/ai-square/search-page"));
        QVERIFY(search);
        QCOMPARE(search->view, QStringLiteral("SearchPageView"));
        QCOMPARE(search->transition, RouteTransition::FadeUp);
        QVERIFY(!nav->findRoute(QStringLiteral("/search-page")));
        // The doubled entry: the first registration is used.
        int firstEdit = -1;
        for (int i = 0; i < routes.size(); ++i) {
            if (routes.at(i).name == QLatin1String("/tn-edit-msg-page")) {
                firstEdit = i;
                break;
            }
        }
        // Compares addresses, not names, since both entries of the doubled route carry the same
        // name and only the address tells which one was picked.
        QCOMPARE(nav->findRoute(QStringLiteral("/tn-edit-msg-page")), &routes.at(firstEdit));
        QCOMPARE(nav->findRoute(QStringLiteral("/quick-login"))->transition, RouteTransition::FromBottom);
        QCOMPARE(nav->findRoute(QStringLiteral("/image-preview"))->curve, RouteCurve::EaseIn);
        // The slash ending the parent and the one starting the child become one: "/a/" and "/b"
        // give "/a/b", not "/a//b".
        QCOMPARE(AppPages::joinName(QStringLiteral("/a/"), QStringLiteral("/b")), QStringLiteral("/a/b"));
    }

    void navigatorResultsAndDisposal()
    {
        Navigator *nav = Navigator::instance();
        RouteEntry probe;
        probe.name = QStringLiteral("/probe");
        probe.binding = bindController<ProbeController>();
        // A copy, so prepending the probe leaves the application's own table untouched.
        QList<RouteEntry> routes = AppPages::routes();
        routes.prepend(probe);
        nav->setRoutes(routes);

        // Gives the probe page something to return to, because back refuses to close the bottom
        // page.
        nav->toNamed(QStringLiteral("/settings"));
        QVariant result;
        int calls = 0;
        const quint64 id = nav->toNamed(QStringLiteral("/probe"), QVariantMap{{QStringLiteral("k"), 7}},
                                        [&](const QVariant &value) { result = value; ++calls; });
        // Ids of opened pages are never 0; that value reports failure, as the unknown route near
        // the end shows.
        QVERIFY(id);
        auto *controller = qobject_cast<ProbeController *>(nav->controllerOf(id));
        QVERIFY(controller);
        QCOMPARE(controller->arguments().value(QStringLiteral("k")).toInt(), 7);
        QCOMPARE(ProbeController::inits, 1);
        // onInit has run by the time toNamed returns, but onReady comes later from the event loop,
        // hence the waiting comparison.
        QTRY_COMPARE(ProbeController::readies, 1);
        QPointer<ProbeController> guard = controller;
        // The result callback and onClose both run before back returns. Only the deletion is
        // deferred, so the guard is polled while the counts are compared directly.
        QVERIFY(nav->back(QStringLiteral("done")));
        QCOMPARE(calls, 1);
        QCOMPARE(result.toString(), QStringLiteral("done"));
        QCOMPARE(ProbeController::closes, 1);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(!Registry::instance().isRegistered<ProbeController>());
        QCOMPARE(nav->currentRoute(), QStringLiteral("/settings"));
        QVERIFY(!nav->back()); // the bottom page stays
        QCOMPARE(nav->toNamed(QStringLiteral("/no-such-route")), quint64(0));
        nav->setRoutes(AppPages::routes());
    }

    // A route opened again while a page of it is lower in the stack gets its own controller, read
    // from its own arguments; the lower page keeps its own and is the one found again once the
    // upper page has closed.
    void reopenedRouteGetsItsOwnController()
    {
        Navigator *nav = Navigator::instance();
        RouteEntry probe;
        probe.name = QStringLiteral("/probe");
        probe.binding = bindController<ProbeController>();
        RouteEntry between;
        between.name = QStringLiteral("/between");
        between.binding = bindController<OtherController>();
        QList<RouteEntry> routes = AppPages::routes();
        routes.prepend(between);
        routes.prepend(probe);
        nav->setRoutes(routes);
        Registry &registry = Registry::instance();

        nav->toNamed(QStringLiteral("/settings"));
        // The id is the only way to tell the two "/probe" pages apart later, since they share a
        // route name.
        const quint64 first = nav->toNamed(QStringLiteral("/probe"), QVariantMap{{QStringLiteral("id"), 1}});
        nav->toNamed(QStringLiteral("/between"));
        const quint64 second = nav->toNamed(QStringLiteral("/probe"), QVariantMap{{QStringLiteral("id"), 2}});
        auto *lower = qobject_cast<ProbeController *>(nav->controllerOf(first));
        auto *upper = qobject_cast<ProbeController *>(nav->controllerOf(second));
        QVERIFY(lower && upper && lower != upper);
        QCOMPARE(upper->arguments().value(QStringLiteral("id")).toInt(), 2);
        QCOMPARE(lower->arguments().value(QStringLiteral("id")).toInt(), 1);
        // With two probes alive under one type, the registry answers with the one from the page
        // opened last; the lower one is hidden, not replaced.
        QCOMPARE(registry.find<ProbeController>(), upper);
        QPointer<ProbeController> upperGuard = upper;
        QVERIFY(nav->back());
        QTRY_VERIFY(upperGuard.isNull());
        QCOMPARE(registry.find<ProbeController>(), lower);
        QVERIFY(!lower->isClosed());

        // The lower page closes first (everything below the top page goes): its hidden
        // controller goes with it, and the top page's stays the one found.
        const quint64 third = nav->toNamed(QStringLiteral("/probe"), QVariantMap{{QStringLiteral("id"), 3}});
        auto *top = qobject_cast<ProbeController *>(nav->controllerOf(third));
        QPointer<ProbeController> lowerGuard = lower;
        // The stack here is /settings, /probe (id 1), /between, /probe (id 3). The name fits two
        // pages, and the upper one is kept while the three below it close.
        nav->removeAllBelow(QStringLiteral("/probe"));
        QTRY_VERIFY(lowerGuard.isNull());
        QCOMPARE(registry.find<ProbeController>(), top);
        nav->reset();
        QVERIFY(!registry.isRegistered<ProbeController>());
        nav->setRoutes(AppPages::routes());
    }

    void closedOpenerReceivesNoResult()
    {
        Navigator *nav = Navigator::instance();
        nav->toNamed(QStringLiteral("/root-tabbar"));
        auto *context = new QObject();
        int calls = 0;
        nav->toNamed(QStringLiteral("/settings"), {}, [&](const QVariant &) { ++calls; }, context);
        // The context dies while its page is still open, so the callback must be dropped when the
        // page closes.
        delete context;
        nav->back(1);
        QCOMPARE(calls, 0);

        // An opener whose page has closed but whose controller is not deleted yet hears nothing
        // either; an open one does.
        ProbeController closedOpener, openOpener;
        // These controllers belong to no page and no registry, so they are started by hand.
        closedOpener.start();
        openOpener.start();
        nav->toNamed(QStringLiteral("/settings"), {}, [&](const QVariant &) { ++calls; }, &closedOpener);
        // Adds 10 where the other callback adds 1, so the total tells which of them ran. Closing
        // this page gives 10; closing the one beneath leaves 10, where a wrongly delivered result
        // would make it 11.
        nav->toNamed(QStringLiteral("/settings"), {}, [&](const QVariant &) { calls += 10; }, &openOpener);
        closedOpener.close();
        QVERIFY(nav->back(2));
        QCOMPARE(calls, 10);
        QVERIFY(nav->back(3));
        QCOMPARE(calls, 10);
    }

    // A continuation runs while its context lives and, for a controller, until its page closes.
    void lifetimeOfContinuations()
    {
        QStringList ran;
        // Builds a continuation that records its name and argument, for example "open" called with
        // 1 appends "open1". The name is captured by value because it must outlive this call.
        auto note = [&](const QString &name) { return [&ran, name](int n) { ran.append(name + QString::number(n)); }; };
        auto plain = std::make_unique<QObject>();
        ProbeController open, closed;
        open.start();
        closed.start();
        // A null context means no guard at all, so this continuation runs whatever else has gone.
        auto forNobody = TNLifetime::guarded(nullptr, note(QStringLiteral("none")));
        auto forPlain = TNLifetime::guarded(plain.get(), note(QStringLiteral("plain")));
        auto forOpen = TNLifetime::guarded(&open, note(QStringLiteral("open")));
        auto forClosed = TNLifetime::guarded(&closed, note(QStringLiteral("closed")));
        // Runs while the controller is still open and yields "closed0". The same continuation
        // called with 1 after close() adds nothing, although the object still exists.
        forClosed(0);
        closed.close();
        plain.reset();
        forNobody(1);
        forPlain(1);
        forOpen(1);
        forClosed(1);
        QCOMPARE(ran, (QStringList{"closed0", "none1", "open1"}));
        // A null pointer isn't live, yet a TNLifetime made without a context is. The two cases
        // must stay distinct, or unguarded continuations would stop running.
        QVERIFY(!TNLifetime::isLive(nullptr));
        QVERIFY(TNLifetime().isLive());
    }

    void untilAndRemoveAllBelow()
    {
        Navigator *nav = Navigator::instance();
        nav->toNamed(QStringLiteral("/root-tabbar"));
        nav->toNamed(QStringLiteral("/settings"));
        nav->toNamed(QStringLiteral("/theme-setting"));
        nav->toNamed(QStringLiteral("/setting-about"));
        // Closes pages from the top until the named one is uncovered and keeps that one: four
        // pages become two.
        nav->until(QStringLiteral("/settings"));
        QCOMPARE(nav->routeStack(), (QStringList{"/root-tabbar", "/settings"}));
        nav->toNamed(QStringLiteral("/quick-login"));
        nav->removeAllBelow(QStringLiteral("/quick-login"));
        QCOMPARE(nav->routeStack(), (QStringList{"/quick-login"}));
        // Replaces the top page one for one, and does so even when it is the only page, where back
        // would refuse.
        nav->offNamed(QStringLiteral("/register-account"));
        QCOMPARE(nav->routeStack(), (QStringList{"/register-account"}));
    }

    // The back key closes the top page (a page's controller may take the request over, as the
    // chat and the sign-in page do; the road test covers those); going back to the first page
    // never removes it.
    void backKeyAndBackToFirst()
    {
        Navigator *nav = Navigator::instance();
        nav->reset();
        nav->toNamed(QStringLiteral("/root-tabbar"));
        nav->toNamed(QStringLiteral("/settings"));
        nav->toNamed(QStringLiteral("/theme-setting"));
        QVERIFY(nav->systemBack());
        QCOMPARE(nav->routeStack(), (QStringList{"/root-tabbar", "/settings"}));
        nav->toNamed(QStringLiteral("/settings"));
        nav->untilFirst();
        QCOMPARE(nav->routeStack(), QStringList{"/root-tabbar"});
        // With only the first page left this changes nothing, and systemBack then returns false to
        // say that no page was closed.
        nav->untilFirst();
        QCOMPARE(nav->routeStack(), QStringList{"/root-tabbar"});
        QVERIFY(!nav->systemBack());
        QCOMPARE(nav->routeStack(), QStringList{"/root-tabbar"});
    }

    void notificationCentreOrderAndClear()
    {
        TNNotifacationCenter &center = TNNotifacationCenter::instance();
        center.clearNotifacations();
        ProbeController a, b;
        center.postNotifacationWith({}, QStringLiteral("nobody")); // nothing happens
        center.addNotifacationCenterObsever(QStringLiteral("n"), &a);
        center.addNotifacationCenterObsever(QStringLiteral("n"), &b);
        // Removing and adding again must leave a single entry for a, so one post reaches it once,
        // not twice.
        center.removeFromNotifacationCenter(QStringLiteral("n"), &a);
        center.addNotifacationCenterObsever(QStringLiteral("n"), &a);
        center.postNotifacationWith(QString(), QStringLiteral("n"));
        QCOMPARE(a.received, QStringList{"n"});
        QCOMPARE(b.received, QStringList{"n"});
        // The centre outlives a and b, so their entries are dropped before both go out of scope.
        // The post after it must leave a's count at 1.
        center.clearNotifacations();
        center.postNotifacationWith(QString(), QStringLiteral("n"));
        QCOMPARE(a.received.size(), 1);
    }

    void placeHoldTypeText()
    {
        // The text carries the "CommonPlaceHoldType." prefix, not just the value's name.
        QCOMPARE(CommonPlaceHold::toText(CommonPlaceHold::nonetwork), QStringLiteral("CommonPlaceHoldType.nonetwork"));
    }
};

// Supplies main. The moc include after it is needed because the Q_OBJECT classes are declared in
// this source file; without it their meta-object code would be missing at link time.
QTEST_MAIN(TestFramework)
#include "tst_framework.moc"
