#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/app_pages.h"
#include "app/service_wiring.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/theme.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/session/database_service.h"
#include "support/visible_texts.h"

namespace {
QTemporaryDir &prefsDir()
{
    static QTemporaryDir dir;
    return dir;
}
// The folders the client writes to (the users' databases, the picture cache, its settings), one
// set per test process: ctest runs the tests side by side, and one test clearing a folder they
// shared took the database from under another that had it open.
QTemporaryDir &ownFolders()
{
    static QTemporaryDir dir;
    return dir;
}
int g_store = 0;

// The look a by-hand run asks for, stored as the user's choice before the client starts:
// TALVENOR_TEST_TEXT_SCALE (0.9, 1 or 1.1, the three text sizes) and TALVENOR_TEST_THEME
// ("light" or "dark").
void applyTestLook()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("TALVENOR_TEST_TEXT_SCALE").toDouble(&ok);
    if (ok && scale > 0)
        SharedPreferencesTool::putDouble(QStringLiteral("text_scale"), scale);
    const QString theme = qEnvironmentVariable("TALVENOR_TEST_THEME");
    if (theme == QLatin1String("light") || theme == QLatin1String("dark"))
        TNAppTools::saveThemeType(theme == QLatin1String("dark") ? 1 : 0);
}
}

void TestSupport::initialise()
{
    for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
        const QString folder = ownFolders().filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    // Each run starts without the users' databases of an earlier run.
    QDir(TNDatabaseService::databaseFolder()).removeRecursively();
    ServiceWiring::installPorts();
    resetPreferences();
    LanguageConfig::loadAllLanguages();
    Navigator::instance()->setRoutes(AppPages::routes());
    // A controller that reads an argument its route does not declare stops the test, naming both.
    RouteArguments::setStrict(true);
}

void TestSupport::resetPreferences()
{
    SharedPreferencesTool::setStorePath(prefsDir().filePath(QStringLiteral("prefs-%1.ini").arg(++g_store)));
    VisibleTexts::applyTestLanguage();
    applyTestLook();
}

QJsonArray TestSupport::storedTranscripts()
{
    QJsonArray rows;
    for (const QString &text : TNDatabaseService::instance()->transcripts().value) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        rows.append(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue());
    }
    return rows;
}
