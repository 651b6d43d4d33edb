// The root tab controller without a window: its services after the first frame, the notice timer and
// what its close leaves behind.
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/notification_center.h"
#include "support/test_support.h"

class Listener : public TNBaseGetXController
{
    Q_OBJECT
public:
    int heard = 0;
    void performAsyncOperation(const QString &, const QVariant &) override { ++heard; }
};

class TestRootController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
    }

    void readyRunsTheServicesInOrder()
    {
        QStringList calls;
        RootTabbarController::Services services;
        services.startMessageManager = [&calls] { calls << "messages"; };
        services.ensureSession = [&calls] {
            calls << "session";
            return true;
        };
        services.checkVersionUpdate = [&calls] { calls << "version"; };
        services.refreshNotices = [&calls] { calls << "notices"; };
        RootTabbarController controller(services);
        controller.start();
        QTRY_COMPARE(calls, (QStringList{"messages", "session", "version"}));
        QVERIFY(!Navigator::instance()->isOpen(QStringLiteral("/quick-login"))); // signed in: no gate
        QCOMPARE(controller.timer()->interval(), 1200 * 1000);
        QVERIFY(controller.timer()->isActive());
        QVERIFY(QMetaObject::invokeMethod(controller.timer(), "timeout")); // one tick refreshes the notices
        QCOMPARE(calls.last(), QStringLiteral("notices"));
        controller.close();
    }

    void closeLeavesOtherPagesRegistrations()
    {
        Listener other;
        TNNotifacationCenter &centre = TNNotifacationCenter::instance();
        centre.addNotifacationCenterObsever(NotificationNames::roleInfoChange, &other);
        centre.addNotifacationCenterObsever(NotificationNames::newMessageNavToastClicked, &other);
        RootTabbarController::Services services;
        services.ensureSession = [] { return true; };
        auto *root = new RootTabbarController(services);
        root->start();
        QCOMPARE(centre.observerCount(NotificationNames::newMessageNavToastClicked), 2);
        root->close();
        QVERIFY(!root->timer()->isActive());
        QCOMPARE(centre.observerCount(NotificationNames::newMessageNavToastClicked), 1);
        centre.postNotifacationWith({}, NotificationNames::roleInfoChange);
        centre.postNotifacationWith({}, NotificationNames::newMessageNavToastClicked);
        QCOMPARE(other.heard, 2);
        delete root;
        centre.removeObserver(&other);
    }
};

QTEST_MAIN(TestRootController)
#include "tst_root_controller.moc"
