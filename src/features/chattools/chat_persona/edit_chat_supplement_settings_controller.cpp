/*
 * Loads, edits and saves the persona a user takes on in one chat. onInit reads the config from the
 * route and starts initModels, which copies the stored persona into name, intro and gender. The
 * view edits those copies through the setters, and editCommit sends all three back, but only after
 * a load has succeeded. Load and save share m_busy, so one can't start while the other is running.
 */
#include "features/chattools/chat_persona/edit_chat_supplement_settings_controller.h"

#include <QPointer>
#include <QTimer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/language.h"
#include "foundation/tn_text_limit.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

// A value that is not a map reads as an empty one, which gives empty texts and isOfficial false
// instead of an error.
EditChatSupplementSettingsConfig EditChatSupplementSettingsConfig::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    // Missing and null IDs both end as an empty string; only a real value goes through fromVariant
    // and textForm.
    auto text = [&map](const char *key) {
        const QVariant v = map.value(QLatin1String(key));
        return v.isValid() && !v.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(v)) : QString();
    };
    EditChatSupplementSettingsConfig c;
    c.botID = text("botID");
    c.indexID = text("indexID");
    c.type = map.value(QStringLiteral("type")).toString();
    c.name = map.value(QStringLiteral("name")).toString();
    c.isOfficial = map.value(QStringLiteral("isOfficial")).toBool();
    return c;
}

// Writes the same five keys that fromVariant reads, so a config survives the trip through a route;
// a new field has to be added on both sides.
QVariantMap EditChatSupplementSettingsConfig::toVariant() const
{
    return QVariantMap{{QStringLiteral("botID"), botID},
                       {QStringLiteral("indexID"), indexID},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("isOfficial"), isOfficial}};
}

int EditChatSupplementSettingsConfig::kindCode() const
{
    return ChatToolsRules::kindCode(type, isOfficial);
}

EditChatSupplementSettingsController::EditChatSupplementSettingsController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void EditChatSupplementSettingsController::onInit()
{
    TNBaseGetXController::onInit();
    // m_config must be filled before initModels, which takes the kind and both IDs of its request
    // from it.
    m_config = EditChatSupplementSettingsConfig::fromVariant(
        RouteArguments::value(this, QStringLiteral("edit_chat_supplement_settings_config")));
    initModels();
}

// Counts bytes, as the limit in setIntro does, and not characters: "é" counts 2 and a Chinese
// character 3.
int EditChatSupplementSettingsController::introByteLength() const
{
    return TNTextLimit::utf8Length(m_intro);
}

void EditChatSupplementSettingsController::setGender(int gender)
{
    // Values outside 0 to 2 are ignored. An unchanged value returns without a signal, which keeps
    // a two-way binding in the view from going round.
    if (gender < 0 || gender > 2 || gender == m_gender)
        return;
    m_gender = gender;
    emit genderChanged();
}

QStringList EditChatSupplementSettingsController::genderList() const
{
    // The positions 0 to 2 match the range setGender accepts, so a fourth entry would need a wider
    // check there.
    return {QStringLiteral("woman"), QStringLiteral("man"), QStringLiteral("other")};
}

// Returns whether the text was kept exactly as given. When the limit brings an edit back to the
// old name, no nameChanged is emitted, so a false result is the view's only sign that its field
// differs from name().
bool EditChatSupplementSettingsController::setName(const QString &text)
{
    const QString kept = TNTextLimit::formatEditUpdate(m_name, text, ChatToolsRules::personaNameMaxBytes);
    if (kept != m_name) {
        m_name = kept;
        emit nameChanged();
    }
    return kept == text;
}

bool EditChatSupplementSettingsController::setIntro(const QString &text)
{
    // Same contract as setName, with the larger text's own byte limit; introChanged also refreshes
    // introByteLength.
    const QString kept = TNTextLimit::formatEditUpdate(m_intro, text, ChatToolsRules::personaIntroMaxBytes);
    if (kept != m_intro) {
        m_intro = kept;
        emit introChanged();
    }
    return kept == text;
}

void EditChatSupplementSettingsController::initModels()
{
    // QML can call this again to retry, and a call made during a running load or save is dropped.
    if (m_busy)
        return;
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<EditChatSupplementSettingsController> self(this);
    ChatToolsQueries::persona(m_config.kindCode(), m_config.botID, m_config.indexID, this,
                              [self, close](const TNRespones<TNUserSettingModel> &r) {
                                  if (!self)
                                      return close();
                                  // Freed before the result is looked at, so a failed load can be
                                  // tried again.
                                  self->m_busy = false;
                                  if (!r.isSuccess || !r.data) {
                                      // m_loaded is left alone: if a reload fails after an earlier
                                      // success, both flags are true and saving stays possible.
                                      self->m_loadFailed = true;
                                      emit self->loadStateChanged();
                                      return ChatToolsQueries::showError(close, r.error);
                                  }
                                  self->m_userSettingModel = r.data;
                                  // The fields are written directly and not through setName and
                                  // setIntro, so a stored text isn't measured against the limits
                                  // for typing.
                                  self->m_name = r.data->name;
                                  self->m_intro = r.data->intro;
                                  self->m_gender = ChatToolsRules::genderCode(r.data->gender);
                                  self->m_loaded = true;
                                  self->m_loadFailed = false;
                                  // The signals come after all the fields are set, so a handler of
                                  // the first one already reads the new persona as a whole.
                                  emit self->nameChanged();
                                  emit self->introChanged();
                                  emit self->genderChanged();
                                  emit self->loadStateChanged();
                                  close();
                              });
}

void EditChatSupplementSettingsController::editCommit()
{
    if (m_busy)
        return;
    if (!m_loaded) {
        // Saving now would write an empty persona over the one the service keeps.
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("persona_not_loaded")));
        return;
    }
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<EditChatSupplementSettingsController> self(this);
    ChatToolsQueries::setPersona(m_config.kindCode(), m_config.botID, m_config.indexID, m_gender, m_name, m_intro, this,
                                 [self, close](const TNRespones<> &r) {
                                     if (!self)
                                         return close();
                                     if (!r.isSuccess) {
                                         // Only a failure frees m_busy. After a success it stays
                                         // set, so a second tap during the 200 ms before the page
                                         // closes sends nothing.
                                         self->m_busy = false;
                                         return ChatToolsQueries::showError(close, r.error);
                                     }
                                     UiPort::instance()->requestErrorTip(
                                         close, LanguageConfig::translate(QStringLiteral("setting_change_success")));
                                     // The short wait leaves the success tip in view before going
                                     // back. If the user has already closed the page by then,
                                     // back() would act on the page underneath, hence the isClosed
                                     // check.
                                     QTimer::singleShot(200, self, [self] {
                                         if (self && !self->isClosed())
                                             UiPort::instance()->back();
                                     });
                                 });
}

// Empties the draft on the page only; the service keeps its persona until editCommit is called.
// Each signal is sent only for a field that really changes.
void EditChatSupplementSettingsController::editClear()
{
    setGender(2);
    if (!m_name.isEmpty()) {
        m_name.clear();
        emit nameChanged();
    }
    if (!m_intro.isEmpty()) {
        m_intro.clear();
        emit introChanged();
    }
    UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("cleared")));
}
