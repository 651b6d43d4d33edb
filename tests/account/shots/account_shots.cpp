// Opens one account screen in the real window for screenshots: the program's start sequence,
// then the named screen (signing in with the stand-in's demo account when the screen needs it).
// Usage: account_shots quick-login|register|edit-profile|quiz
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "app/startup.h"
#include "features/account/answer_verification/answer_verification_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/credential_store.h"
#include "services/session/user_service.h"

Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TalvenorShots"));
    QGuiApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QString screen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("quick-login");
    TNCredentialStore::instance().setSecretStore(nullptr);
    GlobalConfig::init();
    QQmlApplicationEngine engine;
    if (!GlobalConfig::initApp(engine))
        return 1;
    QTimer::singleShot(1500, [screen] {
        Navigator *nav = Navigator::instance();
        if (screen == QLatin1String("register")) {
            nav->toNamed(QStringLiteral("/register-account"));
        } else if (screen == QLatin1String("edit-profile")) {
            Userservice::instance()->userLogin(QStringLiteral("demo@talvenor.test"), QStringLiteral("talvenor-demo"), 0,
                                               nullptr, [nav](bool) {
                QTimer::singleShot(800, [nav] { nav->toNamed(QStringLiteral("/edit-profile"), QVariantMap()); });
            });
        } else if (screen == QLatin1String("quiz")) {
            nav->toNamed(QStringLiteral("/answer-verification-page"), QVariantMap());
            if (auto *quiz = Registry::instance().find<AnswerVerificationPageController>()) {
                quiz->selectAnswer(0, 0);
            }
        }
    });
    QTimer::singleShot(12000, &app, &QGuiApplication::quit);
    return app.exec();
}
