/*
 * Switches between two service addresses and remembers the choice as "a" or "b" instead of the
 * address itself, so a changed address in AppConfig still fits an old choice. restoreChosenLine
 * has to run before requests that should use the chosen line.
 */
#include "features/settings/line_change/line_change_controller.h"

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "network/app_config.h"
#include "services/link/ui_port.h"

SettingLinechangeController::SettingLinechangeController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void SettingLinechangeController::onInit()
{
    TNBaseGetXController::onInit();
    setSelectedLine(ApiLine::current() == AppConfig::instance().apiLineB() ? 1 : 0);
}

namespace {
const QString chosenLineKey = QStringLiteral("tn_api_line");
}

void SettingLinechangeController::restoreChosenLine()
{
    // With nothing stored, or another text, the current line stays as it is.
    const QString chosen = SharedPreferencesTool::getString(chosenLineKey);
    if (chosen == QLatin1String("a"))
        ApiLine::setCurrent(AppConfig::instance().apiLineA());
    else if (chosen == QLatin1String("b"))
        ApiLine::setCurrent(AppConfig::instance().apiLineB());
}

void SettingLinechangeController::chooseLine(int line)
{
    const QString address = line == 1 ? AppConfig::instance().apiLineB() : AppConfig::instance().apiLineA();
    // Saved before the switch, so a failed save leaves both the line in use and the selection
    // unchanged.
    if (!SharedPreferencesTool::putString(chosenLineKey, line == 1 ? QStringLiteral("b") : QStringLiteral("a"))) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
        return;
    }
    ApiLine::setCurrent(address);
    setSelectedLine(line);
    UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("settings_saved")));
}
