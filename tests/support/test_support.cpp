#include "support/test_support.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/app_pages.h"
#include "app/service_wiring.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"

namespace {
QTemporaryDir &prefsDir()
{
    static QTemporaryDir dir;
    return dir;
}
int g_store = 0;
}

void TestSupport::initialise()
{
    QStandardPaths::setTestModeEnabled(true);
    ServiceWiring::installPorts();
    resetPreferences();
    LanguageConfig::loadAllLanguages();
    Navigator::instance()->setRoutes(AppPages::routes());
}

void TestSupport::resetPreferences()
{
    SharedPreferencesTool::setStorePath(prefsDir().filePath(QStringLiteral("prefs-%1.ini").arg(++g_store)));
}
