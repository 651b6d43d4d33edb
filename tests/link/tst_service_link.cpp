#include <QSignalSpy>
#include <QtTest>

#include "features/account/edit_settings/edit_settings_controller.h"
#include "foundation/language.h"
#include "framework/framework_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "services/link/service_link.h"
#include "services/link/tn_command.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"
#include "support/link_double.h"
#include "support/test_support.h"

// The one link of the screens to the service: the members every command carries, completions
// that never reach a closed page, and the double that tests install in its place.
class TestServiceLink : public QObject
{
    Q_OBJECT

    static void signIn(const QString &id, const QString &verify)
    {
        TNUserProfileModel profile;
        profile.ID = id;
        profile.verify = verify;
        profile.secretkey = QStringLiteral("sig");
        Userservice::instance()->saveUserProfileInfo(profile);
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        LanguageUtil::setCurrentLocale(QStringLiteral("en"), QStringLiteral("US"));
    }
    void cleanup() { Registry::instance().clear(); }

    void commandMembersAndOrder_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("signInCommand");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QVariantMap>("values");
        const QString platform = AppConfig::instance().platform();
        const QString version = AppConfig::instance().clientVersion();
        QTest::newRow("signed in") << true << false
            << QStringList{"type", "ID", "verify", "language", "platform", "page", "kind"}
            << QVariantMap{{"type", "get_AI_Chat_List"}, {"ID", "1001"}, {"verify", "tok"}, {"language", "en"},
                           {"platform", platform}, {"page", 2}, {"kind", "last"}};
        QTest::newRow("signed out") << false << false
            << QStringList{"type", "ID", "verify", "language", "platform", "page", "kind"}
            << QVariantMap{{"type", "get_AI_Chat_List"}, {"ID", QVariant()}, {"verify", QVariant()}, {"language", "en"},
                           {"platform", platform}, {"page", 2}, {"kind", "last"}};
        QTest::newRow("login, even when signed in") << true << true
            << QStringList{"type", "language", "version", "platform", "page", "kind"}
            << QVariantMap{{"type", "login"}, {"language", "en"}, {"version", version}, {"platform", platform},
                           {"page", 2}, {"kind", "last"}};
    }
    void commandMembersAndOrder()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, signInCommand);
        QFETCH(QStringList, keys);
        QFETCH(QVariantMap, values);
        if (signedIn)
            signIn(QStringLiteral("1001"), QStringLiteral("tok"));
        else
            Userservice::instance()->clear();
        QVERIFY(!AppConfig::instance().platform().isEmpty());

        TNCommand command = signInCommand ? TNCommand::signIn(QStringLiteral("login"))
                                          : TNCommand::session(QStringLiteral("get_AI_Chat_List"));
        // A member set twice keeps its first place and takes the last value.
        command.set(QStringLiteral("page"), 1).set(QStringLiteral("kind"), QStringLiteral("last")).set(QStringLiteral("page"), 2);
        QCOMPARE(command.keys(), keys);
        const QVariantMap map = command.toMap();
        QCOMPARE(map.keys().size(), keys.size());
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            QVERIFY2(map.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(map.value(it.key()).isNull(), it.value().isNull());
            if (!it.value().isNull())
                QCOMPARE(map.value(it.key()).toString(), it.value().toString());
        }
        if (signInCommand) {
            QVERIFY(!map.contains(QStringLiteral("ID")));
            QVERIFY(!map.contains(QStringLiteral("verify")));
        }
        Userservice::instance()->clear();
    }

    // What the link posts is exactly the builder's command, and only one envelope comes back.
    void postsTheBuiltCommandAndTypesTheAnswer()
    {
        LinkDouble link;
        link.install();
        link.answers[QStringLiteral("get_User_AI_Profile")] = [](const QVariantMap &) {
            return LinkDouble::ok({{"name", "Ann"}, {"intro", "hi"}, {"gender", "1"}});
        };
        std::optional<TNRespones<TNUserSettingModel>> got;
        QObject context;
        ServiceLink::instance()->post<TNUserSettingModel>(
            TNCommand::session(QStringLiteral("get_User_AI_Profile")), &context,
            [&got](const TNRespones<TNUserSettingModel> &r) { got = r; });
        QVERIFY(!got); // never inside post()
        QTRY_VERIFY(got.has_value());
        QVERIFY(got->isSuccess);
        QVERIFY(got->data);
        QCOMPARE(got->data->name, QStringLiteral("Ann"));
        QCOMPARE(link.sentCount(QStringLiteral("get_User_AI_Profile")), 1);
        QVERIFY(link.sent.first().params.contains(QStringLiteral("verify")));
    }

    // A completion reaches its caller only while the caller lives and its page is open; a caller
    // without a context always hears.
    void completionDroppedWhenContextIsGone()
    {
        LinkDouble link;
        link.install();
        link.hold = true;
        link.answers[QStringLiteral("x")] = [](const QVariantMap &) { return LinkDouble::ok(); };
        int deleted = 0, closed = 0, open = 0, free = 0, imDeleted = 0;

        auto *gone = new QObject;
        ServiceLink::instance()->post(TNCommand::session(QStringLiteral("x")), gone, [&](const TNRespones<> &) { ++deleted; });
        ServiceLink::instance()->imLogout(gone, [&](const TNImResult<> &) { ++imDeleted; });

        FrameworkController closing, staying;
        closing.start();
        staying.start();
        ServiceLink::instance()->post(TNCommand::session(QStringLiteral("x")), &closing, [&](const TNRespones<> &) { ++closed; });
        ServiceLink::instance()->post(TNCommand::session(QStringLiteral("x")), &staying, [&](const TNRespones<> &) { ++open; });
        ServiceLink::instance()->post(TNCommand::session(QStringLiteral("x")), nullptr, [&](const TNRespones<> &) { ++free; });

        delete gone;
        closing.close(); // its route closed; the object itself is deleted later
        QCOMPARE(link.held.size(), 4);
        while (!link.held.isEmpty())
            link.release();
        QTest::qWait(20);
        QCOMPARE(deleted, 0);
        QCOMPARE(imDeleted, 0);
        QCOMPARE(closed, 0);
        QCOMPARE(open, 1);
        QCOMPARE(free, 1);
    }

    // A controller's failure and its success both show through the port, and the overlay it
    // opened is closed in both cases.
    void uiPortDoubleRecordsWhatControllersShow()
    {
        LinkDouble link;
        link.install();
        signIn(QStringLiteral("1001"), QStringLiteral("tok"));
        link.answers[QStringLiteral("get_User_AI_Profile")] = [](const QVariantMap &) {
            return LinkDouble::fail(500, QStringLiteral("service down"));
        };
        auto *controller = new EditSettingsController;
        controller->start(); // opening the page loads the persona
        QCOMPARE(link.loadingShown, 1);
        QTRY_COMPARE(link.errorTips, QStringList{QStringLiteral("service down")});
        QCOMPARE(link.loadingClosed, 1);

        link.answers[QStringLiteral("get_User_AI_Profile")] = [](const QVariantMap &) {
            return LinkDouble::ok({{"name", "Ann"}, {"intro", "hi"}, {"gender", "1"}});
        };
        link.answers[QStringLiteral("edit_User_AI_Profile")] = [](const QVariantMap &) { return LinkDouble::ok(); };
        controller->load();
        QTRY_COMPARE(link.loadingClosed, 2);
        controller->editCommit();
        QTRY_COMPARE(link.toasts.size(), 2);
        QCOMPARE(link.toasts.last(), LanguageConfig::translate(QStringLiteral("setting_change_success")));
        QTRY_COMPARE(link.backs, 1);
        const QVariantMap edit = link.commands(QStringLiteral("edit_User_AI_Profile")).value(0);
        QCOMPARE(edit.value(QStringLiteral("ID")).toString(), QStringLiteral("1001"));
        QCOMPARE(edit.value(QStringLiteral("name")).toString(), QStringLiteral("Ann"));
        controller->close();
        delete controller;
        Userservice::instance()->clear();
    }

    // An overlay belongs to the page that opened it: when that page's route closes before the
    // answer came back (the completion, and the closer in it, are then dropped), the overlay
    // closes with it; an overlay of the page below stays.
    void overlayClosesWithItsPage()
    {
        LinkDouble link;
        link.install();
        Navigator *navigator = Navigator::instance();
        navigator->reset();
        // The navigator disposes of the pages' controllers when their routes close.
        navigator->pushPage(QStringLiteral("/below"), QStringLiteral("qrc:/none.qml"), new FrameworkController);
        const UiPort::Closer belowClose = UiPort::instance()->showLoading();
        navigator->pushPage(QStringLiteral("/top"), QStringLiteral("qrc:/none.qml"), new FrameworkController);
        const UiPort::Closer topClose = UiPort::instance()->showLoading();
        QCOMPARE(link.loadingShown, 2);
        QVERIFY(navigator->back());
        QCOMPARE(link.loadingClosed, 1);
        topClose(); // the dropped closer, if it ran after all, closes nothing more
        QCOMPARE(link.loadingClosed, 1);
        belowClose();
        QCOMPARE(link.loadingClosed, 2);
        navigator->reset();
    }

    // Without a registration the real link and port stand; the double replaces both and comes
    // back after the registry is cleared.
    void registryServesTheLink()
    {
        Registry::instance().clear();
        QVERIFY(ServiceLink::instance());
        QCOMPARE(ServiceLink::instance()->metaObject(), &ServiceLink::staticMetaObject);
        LinkDouble link;
        link.install();
        QVERIFY(ServiceLink::instance() == link.link());
        QVERIFY(UiPort::instance() == link.ui());
        UiPort::instance()->toast(QStringLiteral("hello"));
        QCOMPARE(link.toasts, QStringList{QStringLiteral("hello")});
        Registry::instance().clear();
        link.install();
        QVERIFY(ServiceLink::instance() == link.link());
    }
};

QTEST_MAIN(TestServiceLink)
#include "tst_service_link.moc"
