// The root tab controller without a window: its services after the first frame, the notice timer and
// what its close leaves behind; and the app's required ports, which stop a development build when
// a lower layer uses one that was never installed.
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_notice_port.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "network/tn_encryption_service.h"
#include "ui/tn_reward_sheet.h"
#include "ui/tn_toast.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/notification_center.h"
#include "support/test_support.h"

#include <QProcess>

// Runs the root tab controller with lambdas in place of its services, so that the order of the
// calls, the timer's state and the observer registrations can be read directly. The Listener
// stands for another page that watches the same notices and counts what still reaches it. Before
// each test the Navigator and the Registry are emptied; the notification centre and the installed
// ports are not, so a test that registers an observer there takes it out again. The port cases
// start this same program as a child process, because a required port that is absent ends the
// process that uses it.
class Listener : public TNBaseGetXController
{
    Q_OBJECT
public:
    int heard = 0;
    // Counts deliveries without looking at the name, so one notice under each of two names makes
    // 2.
    void performAsyncOperation(const QString &, const QVariant &) override { ++heard; }
};

class TestRootController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    // QtTest calls this before each test, so a page left open by one test cannot satisfy or spoil
    // the route checks of the next.
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
    }

    void readyRunsTheServicesInOrder()
    {
        // Declared before the controller, so it is destroyed after it: the service lambdas hold a
        // reference to this list.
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
        // The services run from the event loop after start() returns, hence the retrying compare.
        // The exact list also shows that starting does not refresh the notices by itself.
        QTRY_COMPARE(calls, (QStringList{"messages", "session", "version"}));
        QVERIFY(!Navigator::instance()->isOpen(QStringLiteral("/quick-login"))); // signed in: no gate
        // 1200 * 1000 ms is 1,200,000 ms, or 20 minutes between two ticks.
        QCOMPARE(controller.timer()->interval(), 1200 * 1000);
        QVERIFY(controller.timer()->isActive());
        // Raises the timer's signal by name instead of waiting for the interval. The call is
        // direct on this thread, so the result can be compared on the next line.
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
        // One registration is the listener's and the other the controller's own; after close()
        // only the listener's may remain.
        QCOMPARE(centre.observerCount(NotificationNames::newMessageNavToastClicked), 2);
        root->close();
        QVERIFY(!root->timer()->isActive());
        QCOMPARE(centre.observerCount(NotificationNames::newMessageNavToastClicked), 1);
        centre.postNotifacationWith({}, NotificationNames::roleInfoChange);
        centre.postNotifacationWith({}, NotificationNames::newMessageNavToastClicked);
        // One delivery for each of the two names. Had close() cleared a whole name instead of its
        // own registration, the count would be lower.
        QCOMPARE(other.heard, 2);
        delete root;
        // The centre outlives this function, so the local listener is taken out before it is
        // destroyed.
        centre.removeObserver(&other);
    }

    // The standard wiring reaches the window's services through the ports.
    void portsReachTheirServices()
    {
        QSignalSpy toasts(TNToast::instance(), &TNToast::toastShown);
        TNBaseGetXController controller;
        controller.copyText(QStringLiteral("abc"));
        // Compared without waiting, so the toast has to be raised inside copyText() itself, not in
        // a later turn of the event loop.
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate(QStringLiteral("copy_success")));
        // Storing a security string needs the preference cipher port, the one the "cipher" case
        // below takes away. Here the text has to come back unchanged.
        QVERIFY(SharedPreferencesTool::putSecurityString(QStringLiteral("secret")));
        QCOMPARE(SharedPreferencesTool::getSecurityString(), QStringLiteral("secret"));
    }

    // Each case runs in a child process (the same test with TN_PORT_PROBE set) whose port was
    // never installed: the child must stop, naming the port.
    void requiredPortsFailLoudly_data()
    {
        // The column holds the port's name as the failure message prints it; the row's own name
        // picks the branch that the child runs.
        QTest::addColumn<QString>("port");
        QTest::newRow("cipher") << "preference cipher";
        QTest::newRow("notice") << "notice presenter";
        QTest::newRow("reward") << "reward sheet session";
        QTest::newRow("lost session") << "lost-session handler";
    }
    // Plays both parts. Without the variable it is the parent, which starts the child and reads
    // its output; with the variable equal to the row's name it is the child, which removes one
    // port and then uses it.
    void requiredPortsFailLoudly()
    {
#ifdef TALVENOR_RELEASE
        QSKIP("a release build carries on quietly");
#endif
        QFETCH(QString, port);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The variable is put only into the child's environment, which also keeps the child from
        // starting a child of its own.
        if (qEnvironmentVariable("TN_PORT_PROBE") == tag) {
            if (tag == QLatin1String("cipher")) {
                SharedPreferencesTool::setCipher(nullptr);
                SharedPreferencesTool::putSecurityString(QStringLiteral("secret"));
            } else if (tag == QLatin1String("notice")) {
                TNNoticePort::install({});
                TNBaseGetXController().copyText(QStringLiteral("abc"));
            } else if (tag == QLatin1String("reward")) {
                TNRewardSheetModel::setSessionPort({});
                TNRewardSheetModel model;
            } else {
                DioUtil::setLoginStatusInvalidHandler({});
                // This port is used only while a reply is being handled, so the probe builds one:
                // the JSON is encrypted with the payload key, turned into base64 and given a
                // leading "~".
                const QByteArray lost = TNEncryptionService::aesEcbEncrypt(AppConfig::instance().payloadKey(), R"({"code":4})")->toBase64();
                DioUtil::dealData(200, "~" + lost, {}, false);
            }
            // Reached only when the use of the port returned, which is the failure this test looks
            // for.
            QFAIL("the port's use came back");
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TN_PORT_PROBE"), tag);
        child.setProcessEnvironment(env);
        // The function name with the row's tag, such as "requiredPortsFailLoudly:cipher", limits
        // the child to that single row. QtTest's own crash handler is switched off so that the
        // abort reaches the parent as a plain crash.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-nocrashhandler"), QStringLiteral("requiredPortsFailLoudly:") + tag});
        QVERIFY(child.waitForFinished(60000));
        // Both streams are joined, so it does not matter which of them carries the message.
        const QString output = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(output));
        // An ordinary test failure in the child gives a nonzero exit code too, so it is this text
        // that shows the stop came from the named port.
        QVERIFY2(output.contains(QStringLiteral("Required port \"%1\"").arg(port)), qPrintable(output));
    }
};

QTEST_MAIN(TestRootController)
#include "tst_root_controller.moc"
