// Shows the chats tab of the demo user against a running stand-in service (TALVENOR_SETTINGS, and
// TALVENOR_DEVSERVICE_CONTROL_FILE for its control side, which writes as other people), then saves
// a picture of the window:
//   chats_screenshot OUT.png [FRIENDS.png]
// The second picture shows the friends tab after the pop-up was passed.
// Run it under Xvfb (xvfb-run) for a picture of the real window.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "app/startup.h"
#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "../support/standin_control.h"

Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

int main(int argc, char *argv[])
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TalvenorChatsScreenshot"));
    QGuiApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("chats.png");
    const QString friends = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    GlobalConfig::init();
    QQmlApplicationEngine engine;
    if (!GlobalConfig::initApp(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));

    StandinControl::imInject(QStringLiteral("10002"), QStringLiteral("10001"), QStringLiteral("Are you coming to the harbour festival?"));

    Userservice::instance()->userLogin(QStringLiteral("demo@talvenor.test"), QStringLiteral("talvenor-demo"), 0, nullptr,
                                       [](bool ok) {
                                           if (!ok)
                                               qWarning("sign-in failed");
                                           Navigator::instance()->until(QStringLiteral("/root-tabbar"));
                                       });
    // A person writes once the list is live; the notice pop-up comes 1 s after the sign-in.
    QTimer::singleShot(3500, [] {
        StandinControl::imInject(QStringLiteral("10003"), QStringLiteral("10001"), QStringLiteral("Tea later?"));
    });
    QTimer::singleShot(6000, [window, out, friends] {
        if (window)
            window->grabWindow().save(out);
        if (friends.isEmpty()) {
            QCoreApplication::quit();
            return;
        }
        if (auto *notices = Registry::instance().find<AnnouncementController>())
            notices->gotIt();
        if (auto *chats = Registry::instance().find<ChatListPageController>())
            chats->setCurrentTab(1);
        QTimer::singleShot(1000, [window, friends] {
            if (window)
                window->grabWindow().save(friends);
            QCoreApplication::quit();
        });
    });
    return app.exec();
}
