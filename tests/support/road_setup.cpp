#include "support/road_setup.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include "aichat/aichat_link_script.h"
#include "app/service_wiring.h"
#include "app/startup.h"
#include "framework/navigator.h"
#include "services/link/service_link.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

bool RoadSetup::standinAtTheSeed()
{
    TestSupport::initialise();
    if (!StandinControl::available()) {
        qWarning("the stand-in service fixture is not running");
        return false;
    }
    return StandinControl::reset();
}

bool RoadSetup::signInAtTheService(const QString &email, const QString &password)
{
    ServiceWiring::connectSession();
    Userservice *session = Userservice::instance();
    // The outcome is not taken from this call: isLogin() is polled for up to ten seconds, and on
    // failure the last toast supplies the reason.
    session->userLogin(email, password);
    if (!QTest::qWaitFor([session] { return session->isLogin(); }, 10000)) {
        qWarning().noquote() << "not signed in:" << TNToast::instance()->lastText();
        return false;
    }
    return true;
}

bool RoadSetup::messagingAtTheService()
{
    ServiceWiring::startListeners();
    if (!QTest::qWaitFor([] { return ServiceLink::instance()->imLoggedIn(); }, 10000)) {
        qWarning("the messaging client did not sign in");
        return false;
    }
    return true;
}

QQuickWindow *RoadSetup::startClientWindow(QQmlApplicationEngine &engine)
{
    if (!GlobalConfig::initApp(engine)) {
        qWarning("the client did not start");
        return nullptr;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        qWarning("the client's window was not shown");
        return nullptr;
    }
    return window;
}

void RoadSetup::chatsOnTheRealLink(LinkDouble &link, const QString &user, const QString &verify, const QString &name)
{
    // Both flags are set before install(), which picks the kind of port at that moment.
    link.realApi = true;
    link.realUi = true;
    link.install();
    AiChatLinkScript::signIn(user, verify, name);
    AiChatLinkScript::echoSends(link, user);
    // A failed QTRY check leaves this function but not its caller, so a test that must stop has to
    // look at QTest::currentTestFailed().
    QTRY_VERIFY(Navigator::instance()->depth() >= 1);
    Navigator::instance()->until("/root-tabbar");
}

void RoadSetup::atTheRootPage()
{
    QTRY_COMPARE(Navigator::instance()->routeStack().value(0), QString("/root-tabbar"));
    while (Navigator::instance()->depth() > 1)
        Navigator::instance()->back();
    // The dialog may or may not come: without one the full eight seconds pass and the step goes on
    // as usual.
    if (QTest::qWaitFor([] { return TNDialog::instance()->isShowing(); }, 8000))
        TNDialog::instance()->close();
    QTest::qWait(300);
}

namespace {
QtMessageHandler g_previous = nullptr;

void collectOne(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only warnings and worse are kept. Everything, noise included, still goes on to the previous
    // handler.
    if (type != QtDebugMsg && type != QtInfoMsg && !RoadWarnings::isPlatformNoise(text))
        RoadWarnings::collected().append(text);
    if (g_previous)
        g_previous(type, context, text);
}
}

void RoadWarnings::collect()
{
    // Needs a stop() before the next collect(): called twice in a row, collectOne would become its
    // own predecessor and forward without end.
    g_previous = qInstallMessageHandler(collectOne);
}

void RoadWarnings::stop()
{
    // Messages collected so far stay in the list, so a test that wants a fresh start clears
    // collected() itself.
    qInstallMessageHandler(g_previous);
}

QStringList &RoadWarnings::collected()
{
    static QStringList messages;
    return messages;
}

bool RoadWarnings::isPlatformNoise(const QString &text)
{
    // Matched as case-sensitive parts of the text, so any message that contains one of them is
    // left out.
    static const char *noise[] = {"XDG_RUNTIME_DIR", "propagateSizeHints", "does not support raise",
                                  "does not support requestActivate", "setGeometry"};
    for (const char *part : noise) {
        if (text.contains(QLatin1String(part)))
            return true;
    }
    return false;
}
