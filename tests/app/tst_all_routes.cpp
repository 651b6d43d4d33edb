// Opens every route of the table by name in the real window, lets it render and goes back. Any
// warning or error of QML, JavaScript or Qt while a route is open fails that route's row.
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "foundation/screen_adapter.h"
#include "foundation/tn_font.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "support/road_setup.h"
#include "support/test_support.h"
#include "support/visible_texts.h"

namespace {
// The warnings and errors of the run.
QStringList &g_messages = RoadWarnings::collected();
}

class TestAllRoutes : public QObject
{
    Q_OBJECT
private:
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_stack = nullptr;
    double m_scale = 1.1;

    bool stackIdle() const { return m_stack && !m_stack->property("busy").toBool(); }
    QString takeMessages()
    {
        const QString text = g_messages.join(QStringLiteral("\n    "));
        g_messages.clear();
        return text;
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        RoadWarnings::collect();
        // Every page opens with the largest text, unless the run asks for another size: a stored
        // scale applies from the first frame.
        bool asked = false;
        const double given = qEnvironmentVariable("TALVENOR_TEST_TEXT_SCALE").toDouble(&asked);
        m_scale = asked && given > 0 ? given : 1.1;
        SharedPreferencesTool::putDouble(QStringLiteral("text_scale"), m_scale);
        GlobalConfig::init();
        // Short transitions: the same animations, less waiting.
        QList<RouteEntry> routes = Navigator::instance()->routes();
        for (RouteEntry &entry : routes)
            entry.durationMs = 20;
        Navigator::instance()->setRoutes(routes);

        m_engine = new QQmlApplicationEngine(this);
        QObject::connect(m_engine, &QQmlEngine::warnings, this, [](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                g_messages.append(error.toString());
        });
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        for (QQuickItem *item : m_window->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickStackView"))
                m_stack = item;
        }
        QVERIFY(m_stack);
        QTRY_VERIFY(stackIdle());
        QVERIFY(!m_window->grabWindow().isNull());
        QCOMPARE(Navigator::instance()->routeStack().value(0), QStringLiteral("/root-tabbar"));
        QCOMPARE(TNScreenAdapter::instance()->textScale(), m_scale);
        // Every text style is sized with it already.
        QCOMPARE(Font::instance()->fontSt4().pixelSize(), qRound(TNScreenAdapter::instance()->w(14) * m_scale));
        const QString messages = takeMessages();
        QVERIFY2(messages.isEmpty(), qPrintable("start-up: " + messages));
    }

    void cleanupTestCase()
    {
        RoadWarnings::stop();
    }

    // The screens the areas add: each route naming one of these views opens it, not the
    // placeholder page.
    void builtScreensAreRegistered()
    {
        const QStringList built = {
            "RootTabbarView", "ChatListPage", "AnnouncementView", "NotifacationDetailView",
            "AnswerVerificationPageView", "TnImageCropperPageView", "QuickLoginView", "RegisterAccountView",
            "ForgetPwdView", "EditProfileView", "EditProfileMiddlePageView", "EditSettingsView",
            "ImagePreviewView", "RegistFillInfoView", "RegisteSuccessView", "TnChat2BotPageView"};
        QSet<QString> seen;
        for (const RouteEntry &entry : Navigator::instance()->routes()) {
            if (!built.contains(entry.view))
                continue;
            QVERIFY2(entry.viewUrl.endsWith("/" + entry.view + ".qml"), qPrintable(entry.name + ": " + entry.viewUrl));
            QVERIFY(entry.binding.dependencies && entry.binding.controller);
            seen.insert(entry.view);
        }
        QCOMPARE(seen.size(), built.size());
    }

    void openEveryRoute_data()
    {
        QTest::addColumn<QString>("name");
        QSet<QString> seen;
        for (const RouteEntry &entry : Navigator::instance()->routes()) {
            if (seen.contains(entry.name))
                continue; // a name entered twice opens its first entry
            seen.insert(entry.name);
            QTest::newRow(qPrintable(entry.name)) << entry.name;
        }
        QCOMPARE(seen.size(), 116);
    }
    void openEveryRoute()
    {
        QFETCH(QString, name);
        Navigator *navigator = Navigator::instance();
        const int depth = navigator->depth();
        // Every route declares what it reads, and opens with the least map its contract takes.
        const RouteContract &contract = navigator->findRoute(name)->contract;
        QVERIFY2(contract.declared, qPrintable(name + " declares no contract"));
        const QVariantMap arguments = contract.sample();
        QVERIFY2(navigator->toNamed(name, arguments) != 0,
                 qPrintable(name + ": not found by name"));
        QCOMPARE(navigator->currentRoute(), name);
        QTRY_VERIFY2(stackIdle(), qPrintable(name + ": the page did not finish opening"));
        QVERIFY2(!m_window->grabWindow().isNull(), qPrintable(name + ": did not render"));
        QTest::qWait(30); // the frame after the first one: controllers' ready hooks run here
        // With TALVENOR_ROAD_SHOTS set, each page goes to that folder, named by its route.
        const QString shots = qEnvironmentVariable("TALVENOR_ROAD_SHOTS");
        if (!shots.isEmpty()) {
            QString file = name.mid(1);
            file.replace(QLatin1Char('/'), QLatin1Char('_'));
            m_window->grabWindow().save(shots + QLatin1Char('/') + file + QStringLiteral(".png"));
        }
        QString messages = takeMessages();
        QVERIFY2(messages.isEmpty(), qPrintable(name + " while open:\n    " + messages));
        const QString texts = VisibleTexts::faults(m_window, name);
        QVERIFY2(texts.isEmpty(), qPrintable(texts));
        // Every label fits the box its page gives it, at the largest text size too.
        const QString over = VisibleTexts::overflows(m_window, name);
        QVERIFY2(over.isEmpty(), qPrintable(over));

        // A page may have opened another on top of itself; close back to where we were.
        while (navigator->depth() > depth)
            QVERIFY(navigator->back());
        QTRY_VERIFY2(stackIdle(), qPrintable(name + ": the page did not finish closing"));
        m_window->grabWindow();
        QTest::qWait(10);
        messages = takeMessages();
        QVERIFY2(messages.isEmpty(), qPrintable(name + " on closing:\n    " + messages));
    }
};

QTEST_MAIN(TestAllRoutes)
#include "tst_all_routes.moc"
