#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include "app/process_end.h"
#include "app/startup.h"
#include "foundation/tn_error_log.h"

Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

int main(int argc, char *argv[])
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // Runs the whole program guarded: uncaught errors are logged, not fatal.
    TNGuardedApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Talvenor"));
    QGuiApplication::setOrganizationName(QStringLiteral("Talvenor"));
    // Ties the window to its desktop entry (assets/desktop/talvenor.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("talvenor"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    GlobalConfig::init();
    QQmlApplicationEngine engine;
    if (!GlobalConfig::initApp(engine))
        return 1;
    GlobalConfig::endProcess(app.exec());
}
