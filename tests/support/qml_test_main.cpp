/*
 * Runs the QML tests with Qt Quick Test, whose macro at the end generates main() and calls Setup
 * once for the application and again for each QML engine.
 */
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "support/test_support.h"
#include "ui/tn_picture_interceptor.h"

// A statically linked QML plugin has to be imported explicitly, or the linker may leave it out.
Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

class Setup : public QObject
{
    Q_OBJECT
public slots:
    // Quick Test finds these slots by name; a renamed one would simply not be called.
    void applicationAvailable() { TestSupport::initialise(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        TNPictureInterceptor::install(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(talvenor_qml, Setup)

#include "qml_test_main.moc"
