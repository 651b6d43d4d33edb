/*
 * Checks that the gyroscope switch is off at first start, and that turning it on is stored before
 * the change signal fires and read back by a service registered later. Both the preferences and
 * the service registry outlive a test, so init() empties them before each one.
 */
#include <QtTest>

#include "foundation/shared_preferences.h"
#include "framework/registry.h"
#include "services/gyroscope_service.h"
#include "support/test_support.h"

class TestGyroscope : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        TestSupport::resetPreferences();
        // Without this, registerService() would hand back the earlier test's service together with
        // its switch state.
        Registry::instance().clear();
    }

    void firstStartIsOff()
    {
        QCOMPARE(GyroscopeService::registerService()->gyroscopeEnabled(), false);
    }

    void theStoredSwitchSurvivesARestart()
    {
        GyroscopeService *service = GyroscopeService::registerService();
        bool storedWhenHeard = false;
        connect(service, &GyroscopeService::gyroscopeEnabledChanged, this, [&storedWhenHeard] {
            // The store is read inside the handler, since after toggleGyroscope() returns the
            // order could no longer be seen.
            storedWhenHeard = SharedPreferencesTool::getBoolValue(QStringLiteral("gyroscope_enabled"), false);
        });
        service->toggleGyroscope(true);
        QVERIFY(service->gyroscopeEnabled());
        QVERIFY(storedWhenHeard); // watchers hear of the change only once it is stored

        // The next run: a fresh registry reading the same store from disk.
        Registry::instance().clear();
        SharedPreferencesTool::setStorePath(SharedPreferencesTool::storePath());
        GyroscopeService *next = GyroscopeService::registerService();
        QVERIFY(next->gyroscopeEnabled());
        QCOMPARE(GyroscopeService::instance(), next);
        QCOMPARE(GyroscopeService::registerService(), next); // the first registration wins
    }
};

QTEST_MAIN(TestGyroscope)
#include "tst_gyroscope.moc"
