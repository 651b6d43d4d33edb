/*
 * Shows the reply language from the user's settings record and sends a new choice as soon as it is
 * made. The record is fetched on init and kept, because an edit sends all of it with one field
 * changed. A choice is shown at once and taken back if the service refuses it. Leaving hands the
 * id from the route and the selected language to the previous screen.
 */
#include "features/settings/reply_language/reply_language_controller.h"

#include "features/settings/common/settings_rules.h"
#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

SettingReplyLanguageController::SettingReplyLanguageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QVariantList SettingReplyLanguageController::languagePresets() const
{
    return SettingsRules::languagePresets();
}

void SettingReplyLanguageController::onInit()
{
    TNBaseGetXController::onInit();
    m_id = RouteArguments::text(this, QStringLiteral("id"));
    getreplyLanuage();
}

void SettingReplyLanguageController::getreplyLanuage()
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post<TNModeData>(TNCommand::session(QStringLiteral("get_User_AI_Setting")), this,
                                              [this, close](const TNRespones<TNModeData> &r) {
        close();
        if (!r.isSuccess || !r.data) {
            UiPort::instance()->requestErrorTip({}, r.error.isEmpty() ? LanguageConfig::translate(QStringLiteral("request_unknow_error_tip")) : r.error);
            return;
        }
        // Kept complete, since choose() copies this record and replaces its Language field before
        // sending.
        m_modeData = *r.data;
        setLoaded(true);
        setSelectedLanguage(m_modeData.Language.isNull() ? QString() : m_modeData.Language);
        // A language without a preset name must have been typed, so it fills the free text as
        // well.
        if (!SettingsRules::presetShowName(m_selectedLanguage))
            setOtherLanguage(m_selectedLanguage);
    }, {}, [](const TNJson &j) { return TNModeData::fromInfoOf(j); });
}

void SettingReplyLanguageController::choosePreset(const QString &value)
{
    // Clearing the typed text first keeps a preset and a typed language from being shown together.
    setOtherLanguage(QString());
    choose(value);
}

void SettingReplyLanguageController::chooseOther(const QString &text)
{
    setOtherLanguage(text);
    choose(text);
}

void SettingReplyLanguageController::choose(const QString &language)
{
    if (!m_loaded) {
        // The settings record is not known: sending now would blank every other setting.
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("error_occurred_please_retry")));
        getreplyLanuage();
        return;
    }
    // Taken before the new choice is shown, so that a refusal can restore it.
    const QString before = m_selectedLanguage;
    setSelectedLanguage(language);
    TNModeData sent = m_modeData;
    sent.Language = language;
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_AI_Setting"));
    command.merge(TNJsonUtil::toVariant(sent.toJson()).toMap());
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close, sent, before](const TNRespones<> &r) {
        close();
        if (r.isSuccess) {
            // The kept record moves on after the service accepts, so the next edit builds on
            // accepted values.
            m_modeData = sent;
            return;
        }
        // The service kept the old language: show it again.
        if (m_selectedLanguage == sent.Language) {
            // Undone only while the refused choice is still selected. If B is refused after the
            // user has already moved on to C, C stays.
            setSelectedLanguage(before);
            setOtherLanguage(SettingsRules::presetShowName(before) ? QString() : before);
        }
        UiPort::instance()->requestErrorTip({}, r.error);
    });
}

QVariantMap SettingReplyLanguageController::result() const
{
    return {{QStringLiteral("id"), m_id}, {QStringLiteral("language"), m_selectedLanguage}};
}

bool SettingReplyLanguageController::systemBack()
{
    // Goes back with whatever is selected now, including a choice whose answer is still pending.
    Navigator::instance()->back(result());
    return true;
}
