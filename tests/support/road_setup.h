#pragma once

#include <QString>
#include <QStringList>

class LinkDouble;
class QQmlApplicationEngine;
class QQuickWindow;

// The set-up the tests on the stand-in share, each step one call in a test's initTestCase. The
// steps that can fail answer false (or null) after a warning that says why, for the caller's
// QVERIFY.
namespace RoadSetup {
// The test's own profile and preferences (TestSupport::initialise), and the stand-in service
// running and back at its seed.
bool standinAtTheSeed();
// Signs an account in at the service as the app's session wiring does, without the window.
bool signInAtTheService(const QString &email = QStringLiteral("demo@talvenor.test"),
                        const QString &password = QStringLiteral("talvenor-demo"));
// After the sign-in: the program's messaging client signed in at the stand-in's messaging side
// with the message listeners registered, as the start sequence leaves it.
bool messagingAtTheService();
// Starts the client's window with `engine` as the app does and waits until it is shown; null when
// it did not start.
QQuickWindow *startClientWindow(QQmlApplicationEngine &engine);
// The chats against the stand-in through the link double in its real mode (the real API and UI
// port): installed, `user` signed in with `verify` (the token of a session the stand-in issued)
// and `name`, the user's sent texts echoed back as the message service does, and the stack back
// at the root page once it is up.
void chatsOnTheRealLink(LinkDouble &link, const QString &user, const QString &verify, const QString &name);
// Once the root page is up: the stack back to it, and the welcome notice of the account (which
// pops up once the notices load) read away.
void atTheRootPage();
}

// The warnings and errors printed while a test runs, the headless platform's own noise left out.
// The handler it replaces still prints them.
namespace RoadWarnings {
void collect();
void stop();
QStringList &collected();
bool isPlatformNoise(const QString &text);
}
