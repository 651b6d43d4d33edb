/*
 * Fills the about page with the installed and the newest known version and handles its taps. The
 * version check compares the two texts already shown and calls the update service only when they
 * differ; the other taps open a web page, a sheet or a route.
 */
#include "features/settings/about/about_controller.h"

#include "features/settings/common/settings_rules.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "network/app_config.h"
#include "services/link/ui_port.h"
#include "services/tn_update_util.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_url_launcher.h"

SettingAboutController::SettingAboutController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void SettingAboutController::onInit()
{
    TNBaseGetXController::onInit();
    setCurrentVersion(SettingsRules::formatVersion(TNVersionUtil::localVersion));
    // With no newest version stored, the local one stands in, so both texts are equal and a check
    // reports that the app is up to date.
    setLatestVersion(SettingsRules::formatVersion(
        SharedPreferencesTool::getString(TNVersionUtil::newestVersionKey, TNVersionUtil::localVersion)));
}

void SettingAboutController::checkVersion()
{
    // The newest version the service reported (at start-up or the last tap) is the one shown.
    if (currentVersion() == latestVersion()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("alreadyLatestVersion")));
        return;
    }
    AppUpdateController::instance()->getVersionInfo();
}

void SettingAboutController::openPage(const QString &which)
{
    // A name other than "agreement" or "privacy" opens the maker's site.
    const QString key = which == QLatin1String("agreement") ? QStringLiteral("user_agreement")
                        : which == QLatin1String("privacy") ? QStringLiteral("privacy_policy")
                                                             : QStringLiteral("maker_site");
    const QString address = AppConfig::instance().value(key);
    // Launching is tried only if the address can be launched; either failure shows the same
    // message with the address added.
    if (!TNUrlLauncher::canLaunch(address) || !TNUrlLauncher::launch(address))
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("can_not_link_to")) + address);
}

void SettingAboutController::showAdvice()
{
    TNbottomsheet::showAdvice();
}

void SettingAboutController::openLineSwitch()
{
    UiPort::instance()->openRoute(QStringLiteral("/setting-linechange"), QVariantMap());
}
