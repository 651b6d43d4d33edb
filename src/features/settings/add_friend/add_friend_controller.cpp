/*
 * Shows the chosen friend permission at once and saves it through the IM service, taking the
 * choice back if saving fails. Leaving the page hands the current value to the page that opened
 * it.
 */
#include "features/settings/add_friend/add_friend_controller.h"

#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

SettingAddFirendController::SettingAddFirendController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void SettingAddFirendController::onInit()
{
    TNBaseGetXController::onInit();
    setSelectedType(RouteArguments::value(this, QStringLiteral("currentType")).toInt());
}

void SettingAddFirendController::settype(int value)
{
    const int before = m_selectedType;
    setSelectedType(value);
    ServiceLink::instance()->setSelfAllowType(value, this, [this, before, value](const TNImResult<> &r) {
        if (r.ok()) {
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("settings_saved")));
            return;
        }
        // Going from 0 to 1 and failing restores 0, but if the user has since picked 2, that newer
        // choice stays.
        if (m_selectedType == value)
            setSelectedType(before);
        UiPort::instance()->toast(r.userText());
    });
}

bool SettingAddFirendController::systemBack()
{
    Navigator::instance()->back(m_selectedType);
    return true;
}
