/*
 * Loads the persona from the service into local fields, takes the form's edits and posts the
 * result back. onInit starts the load; the setters check and store each edit, and editCommit sends
 * what they hold. load and editCommit share m_busy, so a call to either is dropped while a request
 * of either kind is in flight.
 */
#include "features/account/edit_settings/edit_settings_controller.h"

#include <QTimer>

#include "features/account/common/account_common.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "network/dio_util.h"
#include "services/session/user_service.h"
#include "services/link/ui_port.h"
#include "services/link/service_link.h"

EditSettingsController::EditSettingsController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void EditSettingsController::onInit()
{
    TNBaseGetXController::onInit();
    load();
}

QStringList EditSettingsController::genderNames() const
{
    return AccountForms::genderNames();
}

void EditSettingsController::setGender(int gender)
{
    if (gender < 0 || gender > 2 || gender == m_gender)
        return;
    m_gender = gender;
    emit genderChanged();
}

bool EditSettingsController::setName(const QString &text)
{
    if (!AccountForms::fitsBytes(text, nameMaxBytes)) {
        // The name has not changed here; the signal makes bindings read the kept name again in
        // place of the text that was refused.
        emit nameChanged();
        return false;
    }
    if (text != m_name) {
        m_name = text;
        emit nameChanged();
    }
    return true;
}

bool EditSettingsController::setIntro(const QString &text)
{
    if (!AccountForms::fitsBytes(text, introMaxBytes)) {
        emit introChanged();
        return false;
    }
    if (text != m_intro) {
        m_intro = text;
        emit introChanged();
    }
    return true;
}

void EditSettingsController::load()
{
    if (m_busy)
        return;
    m_busy = true;
    UiPort::instance()->showLoading();
    TNCommand command = TNCommand::session(QStringLiteral("get_User_AI_Profile"));
    ServiceLink::instance()->post<TNUserSettingModel>(command, this, [this](const TNRespones<TNUserSettingModel> &r) {
        m_busy = false;
        if (!r.isSuccess || !r.data) {
            // m_loaded is left as it was, so after a failed reload the fields of an earlier load
            // can still be saved.
            m_loadFailed = true;
            emit loadStateChanged();
            return AccountForms::errorTip(r.error);
        }
        m_model = r.data;
        m_name = r.data->name;
        m_intro = r.data->intro;
        bool ok = false;
        const int gender = r.data->gender.toInt(&ok);
        // A gender that does not parse, or parses to something outside 0 to 2 such as 7, becomes
        // 2, the value that editClear also sets.
        m_gender = ok && gender >= 0 && gender <= 2 ? gender : 2;
        m_loaded = true;
        m_loadFailed = false;
        // The signals go out only after all fields and flags are set, so a handler never sees half
        // of the new persona.
        emit nameChanged();
        emit introChanged();
        emit genderChanged();
        emit loadStateChanged();
        UiPort::instance()->closeLoading();
    });
}

void EditSettingsController::editCommit()
{
    if (m_busy)
        return;
    if (!m_loaded) {
        // Saving now would overwrite the service's persona with an empty form.
        AccountForms::toastKey(QStringLiteral("persona_not_loaded"));
        return;
    }
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_AI_Profile"));
    command.set(QStringLiteral("gender"), m_gender);
    command.set(QStringLiteral("name"), m_name);
    command.set(QStringLiteral("intro"), m_intro);
    m_busy = true;
    UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this](const TNRespones<> &r) {
        m_busy = false;
        if (!r.isSuccess)
            return AccountForms::errorTip(r.error);
        AccountForms::errorTip(LanguageConfig::translate(QStringLiteral("setting_change_success")));
        // The timer is bound to this controller, so the step back is dropped if the page is gone
        // before the 200 ms are over.
        QTimer::singleShot(200, this, [] { UiPort::instance()->back(); });
    });
}

void EditSettingsController::editClear()
{
    // Only the local fields are reset; the service keeps its persona until editCommit runs.
    setGender(2);
    m_name.clear();
    m_intro.clear();
    emit nameChanged();
    emit introChanged();
    AccountForms::toastKey(QStringLiteral("cleared"));
}
