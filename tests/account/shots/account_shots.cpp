// Opens one account screen in the real window for screenshots: the program's start sequence,
// then the named screen (signing in with the stand-in's demo account when the screen needs it).
// Usage: account_shots quick-login|register|edit-profile|quiz|cropper|persona|card
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

// Links the statically built QML plugin into this executable, so that the engine can find its
// module.
Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Qt derives its default settings and data locations from these two names, so they are set
    // before the start sequence.
    QGuiApplication::setApplicationName(QStringLiteral("TalvenorShots"));
    QGuiApplication::setOrganizationName(QStringLiteral("Talvenor"));
    // The controls style has to be chosen before the first QML that uses Qt Quick Controls is
    // loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QString screen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("quick-login");
    TNCredentialStore::instance().setSecretStore(nullptr);
    GlobalConfig::init();
    QQmlApplicationEngine engine;
    if (!GlobalConfig::initApp(engine))
        return 1;
    // Runs from the event loop, 1.5 s after this point. "quick-login" and unknown names match no
    // branch, so the start sequence's own page stays.
    QTimer::singleShot(1500, [screen] {
        Navigator *nav = Navigator::instance();
        if (screen == QLatin1String("register")) {
            nav->toNamed(QStringLiteral("/register-account"));
        } else if (screen == QLatin1String("edit-profile")) {
            // The callback ignores its argument, so the page opens 800 ms after the sign-in ends,
            // however it ended.
            Userservice::instance()->userLogin(QStringLiteral("demo@talvenor.test"), QStringLiteral("talvenor-demo"), 0,
                                               nullptr, [nav](bool) {
                QTimer::singleShot(800, [nav] { nav->toNamed(QStringLiteral("/edit-profile"), QVariantMap()); });
            });
        } else if (screen == QLatin1String("cropper")) {
            // A new QImage holds undefined pixels; the gradient covers all of them before the
            // circle is drawn.
            QImage picture(800, 600, QImage::Format_RGB32);
            QPainter painter(&picture);
            QLinearGradient gradient(0, 0, 800, 600);
            gradient.setColorAt(0, QColor(0x5b3fa8));
            gradient.setColorAt(1, QColor(0x2f8fb0));
            painter.fillRect(picture.rect(), gradient);
            painter.setBrush(QColor(0xf0c060));
            painter.drawEllipse(QPoint(560, 200), 90, 90);
            // The painter lets go of the picture before it is encoded.
            painter.end();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            // The map keeps its own share of the bytes, which are local here. 16.0 / 9.0 gives
            // about 1.78, where whole numbers would give 1.
            nav->toNamed(QStringLiteral("/tn-image-cropper-page"),
                         QVariantMap{{QStringLiteral("isAvator"), false}, {QStringLiteral("orignImage"), bytes},
                                     {QStringLiteral("imageFormat"), QStringLiteral("PNG")},
                                     {QStringLiteral("initAspectRatio"), 16.0 / 9.0}, {QStringLiteral("maxSizeKB"), 4}});
        } else if (screen == QLatin1String("persona") || screen == QLatin1String("card")) {
            // Both screens need the demo account, so they share one sign-in and differ only in the
            // route.
            const QString route = screen == QLatin1String("persona") ? QStringLiteral("/edit_settings")
                                                                     : QStringLiteral("/edit-profile-middle-page");
            Userservice::instance()->userLogin(QStringLiteral("demo@talvenor.test"), QStringLiteral("talvenor-demo"), 0,
                                               nullptr, [nav, route](bool) {
                QTimer::singleShot(800, [nav, route] { nav->toNamed(route, QVariantMap()); });
            });
        } else if (screen == QLatin1String("quiz")) {
            nav->toNamed(QStringLiteral("/answer-verification-page"), QVariantMap());
            // Looked up straight after toNamed, so an answer is selected only if the controller is
            // registered by then.
            if (auto *quiz = Registry::instance().find<AnswerVerificationPageController>()) {
                quiz->selectAnswer(0, 0);
            }
        }
    });
    // Ends the program 12 s from here, about 10.5 s after the screen timer fires; sign-in screens
    // have less, by the reply time and 800 ms.
    QTimer::singleShot(12000, &app, &QGuiApplication::quit);
    return app.exec();
}
