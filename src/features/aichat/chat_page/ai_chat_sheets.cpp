/*
 * Holds the state behind two chat sheets: the AI settings sheet and the supplementary text sheet.
 * Each one loads its record under a loading overlay, lets QML edit the copy held in memory, and
 * sends it back only when commit() or save() is called. The loaded flag gates that last step, so
 * load() must have succeeded first. Replies arrive asynchronously and check a QPointer, because
 * the sheet may be gone by then. A successful send dismisses the sheet by its id, while a failure
 * leaves it open with the edits.
 */
#include "features/aichat/chat_page/ai_chat_sheets.h"

#include <QJsonObject>

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/common/aichat_queries.h"
#include "features/aichat/common/aichat_rules.h"
#include "foundation/language.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"
#include "ui/tn_bottom_sheet.h"

namespace {
QString tr_(const char *key)
{
    return LanguageConfig::translate(QString::fromLatin1(key));
}

// Turns rule options into maps that QML can show. Despite its name, localKey carries the already
// translated description, so QML must not translate it again.
QVariantList optionRows(const QList<AiChatRules::ModeOption> &options)
{
    QVariantList rows;
    for (const auto &o : options)
        rows.append(QVariantMap{{QStringLiteral("replyIndex"), o.replyIndex},
                                {QStringLiteral("replyName"), tr_(o.name)},
                                {QStringLiteral("localKey"), tr_(o.desc)}});
    return rows;
}

// Looks the value up by replyIndex, not by position in the list. An unset value or one that
// matches no option gives an empty string.
QString descOf(const QList<AiChatRules::ModeOption> &options, const std::optional<qint64> &value)
{
    if (!value)
        return {};
    for (const auto &o : options)
        if (o.replyIndex == *value)
            return tr_(o.desc);
    return {};
}
}

// --- mode and model ---------------------------------------------------------------------------

TNBottomSheetModeSwitchState::TNBottomSheetModeSwitchState(QObject *parent) : QObject(parent) {}

// Replies return early once this object is gone, so an overlay still showing has to be closed here
// or nothing would close it.
TNBottomSheetModeSwitchState::~TNBottomSheetModeSwitchState()
{
    closeOverlay();
}

void TNBottomSheetModeSwitchState::closeOverlay()
{
    // The member is emptied before the closer runs, so each closer runs once and calling this with
    // no overlay open does nothing.
    if (auto close = std::exchange(m_closeLoading, {}))
        close();
}

QVariantList TNBottomSheetModeSwitchState::models() const
{
    return m_data.Model_List.value_or(QVariantList());
}

QVariantList TNBottomSheetModeSwitchState::replyStyles() const
{
    return optionRows(AiChatRules::replyStyles());
}

QVariantList TNBottomSheetModeSwitchState::replyLengths() const
{
    return optionRows(AiChatRules::replyLengths());
}

double TNBottomSheetModeSwitchState::temperature() const
{
    // The default is only shown, not written into the record: if the user leaves the slider alone,
    // commit() sends the temperature still unset.
    return m_data.Temperature.value_or(AiChatRules::kTemperatureDefault);
}

QString TNBottomSheetModeSwitchState::temperatureText() const
{
    return AiChatRules::decimalText(temperature());
}

QString TNBottomSheetModeSwitchState::modelIntro() const
{
    const QVariantList list = models();
    // The index is -1 when the record's model is not in the list, and the list is empty before
    // loading; both give an empty intro.
    if (m_selectedModelIndex < 0 || m_selectedModelIndex >= list.size())
        return {};
    return list.at(m_selectedModelIndex).toMap().value(QStringLiteral("Info")).toMap().value(QStringLiteral("intro")).toString();
}

QString TNBottomSheetModeSwitchState::replyStyleDesc() const
{
    return descOf(AiChatRules::replyStyles(), m_data.Mode);
}

QString TNBottomSheetModeSwitchState::replyLengthDesc() const
{
    return descOf(AiChatRules::replyLengths(), m_data.Length);
}

QString TNBottomSheetModeSwitchState::paidPoints() const
{
    const auto &a = Userservice::instance()->userAssertsModel();
    // Missing assets and an empty amount both read as "0", so the sheet has a figure to show
    // before the first refresh.
    return a && !a->credit_paid.isEmpty() ? a->credit_paid : QStringLiteral("0");
}

QString TNBottomSheetModeSwitchState::freePoints() const
{
    const auto &a = Userservice::instance()->userAssertsModel();
    return a && !a->credit_free.isEmpty() ? a->credit_free : QStringLiteral("0");
}

void TNBottomSheetModeSwitchState::load()
{
    // A reload may start while an earlier overlay is open; overwriting its closer would leave that
    // overlay on screen.
    closeOverlay();
    setLoadFailed(false);
    m_closeLoading = UiPort::instance()->showLoading();
    QPointer<TNBottomSheetModeSwitchState> self(this);
    // A failed points refresh keeps the points held and goes on to the settings.
    Userservice::instance()->requestUserAssetsModel(this, [self](const TNRespones<TNUserAssertsModel> &r) {
        if (!self)
            return;
        // Saved before the settings are requested, so the recordChanged at the end of
        // loadSettings() also makes QML read the new points.
        if (r.isSuccess && r.data)
            Userservice::instance()->saveUserAssertsInfo(*r.data);
        self->loadSettings();
    });
}

// Second half of load(): it opens no overlay of its own but closes the one load() opened, on
// success and failure alike.
void TNBottomSheetModeSwitchState::loadSettings()
{
    QPointer<TNBottomSheetModeSwitchState> self(this);
    AiChatQueries::aiSetting(this, [self](const TNRespones<TNModeData> &r) {
        if (!self)
            return;
        self->closeOverlay();
        if (!r.isSuccess || !r.data) {
            self->setLoadFailed(true);
            AiChatQueries::showError(r);
            return;
        }
        self->m_data = *r.data;
        // Stays -1 if the record names no model or one that is not listed; commit() then uses the
        // "not_selected_model" label.
        int selected = -1;
        const QVariantList list = self->models();
        if (self->m_data.Model) {
            for (int i = 0; i < list.size(); ++i) {
                // IDs are compared as text, so a Model of 7 matches a list entry whose ID is the
                // number 7 or the string "7".
                if (list.at(i).toMap().value(QStringLiteral("ID")).toString() == QString::number(*self->m_data.Model)) {
                    selected = i;
                    break;
                }
            }
        }
        // Set before recordChanged is emitted, because modelIntro depends on this index but is
        // re-read on recordChanged.
        self->setSelectedModelIndex(selected);
        self->setLoaded(true);
        emit self->recordChanged();
    });
}

// Changes the local record only; the service learns of the choice in commit(). Calls before
// loading or with an index outside the list are ignored.
void TNBottomSheetModeSwitchState::selectModel(int index)
{
    const QVariantList list = models();
    if (!m_loaded || index < 0 || index >= list.size())
        return;
    bool ok = false;
    const qint64 id = list.at(index).toMap().value(QStringLiteral("ID")).toString().toLongLong(&ok);
    // An entry whose ID is missing or not a number is refused before the record or the selection
    // changes, so the two stay in step.
    if (!ok)
        return;
    m_data.Model = id;
    setSelectedModelIndex(index);
    emit recordChanged();
}

void TNBottomSheetModeSwitchState::setMode(int replyIndex)
{
    if (!m_loaded)
        return;
    m_data.Mode = replyIndex;
    emit recordChanged();
}

void TNBottomSheetModeSwitchState::setLength(int replyIndex)
{
    if (!m_loaded)
        return;
    m_data.Length = replyIndex;
    emit recordChanged();
}

void TNBottomSheetModeSwitchState::setNovelFrom(bool showed)
{
    if (!m_loaded)
        return;
    // The argument is the value the switch had before the tap, so the opposite is stored: showed
    // true gives 0, false gives 1.
    m_data.Novel = showed ? 0 : 1;
    emit recordChanged();
}

void TNBottomSheetModeSwitchState::setSummaryFrom(bool showed)
{
    if (!m_loaded)
        return;
    m_data.Summary = showed ? 0 : 1;
    emit recordChanged();
}

void TNBottomSheetModeSwitchState::setTemperature(double value)
{
    if (!m_loaded)
        return;
    // Rounding comes first and the clamp last, so the stored value stays within 0.0 to 1.0; 1.3 is
    // stored as 1.0.
    m_data.Temperature = std::clamp(AiChatRules::roundToTenth(value), 0.0, 1.0);
    emit recordChanged();
}

void TNBottomSheetModeSwitchState::commit()
{
    // Without a loaded record there is nothing to send: an empty record would overwrite the
    // user's settings with nulls.
    if (!m_loaded) {
        UiPort::instance()->toast(tr_("loadFailedReload"));
        return;
    }
    closeOverlay();
    m_closeLoading = UiPort::instance()->showLoading();
    QPointer<TNBottomSheetModeSwitchState> self(this);
    AiChatQueries::editAiSetting(m_data, this, [self](const TNRespones<> &r) {
        if (!self)
            return;
        self->closeOverlay();
        if (!r.isSuccess) {
            AiChatQueries::showError(r);
            return;
        }
        // The chat page can close while the request is running; the settings are saved by then,
        // and only the label update is skipped.
        if (self->m_controller) {
            const QVariantList list = self->models();
            const int i = self->m_selectedModelIndex;
            const QString name = (i >= 0 && i < list.size())
                ? list.at(i).toMap().value(QStringLiteral("Info")).toMap().value(QStringLiteral("shortname")).toString()
                : tr_("not_selected_model");
            self->m_controller->setModelName(name);
        }
        TNbottomsheet::instance()->dismiss(self->m_sheetId);
    });
}

// --- supplementary setting ------------------------------------------------------------------

TNBootomSheetCharactorBackEditState::TNBootomSheetCharactorBackEditState(QObject *parent) : QObject(parent) {}

TNBootomSheetCharactorBackEditState::~TNBootomSheetCharactorBackEditState()
{
    closeOverlay();
}

void TNBootomSheetCharactorBackEditState::closeOverlay()
{
    if (auto close = std::exchange(m_closeLoading, {}))
        close();
}

// Tells the service which kind of chat the text belongs to: 1 for an official bot, 2 for another
// bot, 4 for other types such as "scene", where the official flag is ignored. load() and save()
// both use it, so they address the same text.
int TNBootomSheetCharactorBackEditState::kindCode() const
{
    if (m_type == QLatin1String("bot"))
        return m_isOfficial ? 1 : 2;
    return 4;
}

void TNBootomSheetCharactorBackEditState::load()
{
    closeOverlay();
    setLoadFailed(false);
    m_closeLoading = UiPort::instance()->showLoading();
    QPointer<TNBootomSheetCharactorBackEditState> self(this);
    AiChatQueries::userSetting(kindCode(), m_botID, m_storyLineID, this, [self](const TNRespones<> &r) {
        if (!self)
            return;
        self->closeOverlay();
        if (!r.isSuccess) {
            self->setLoadFailed(true);
            AiChatQueries::showError(r);
            return;
        }
        // An answer without "content" leaves the field empty.
        const QJsonValue content = r.json ? r.json->value(QStringLiteral("content")) : QJsonValue();
        // Replaces whatever the field held. Content that is not a string also counts as empty.
        self->setText(content.isString() ? content.toString() : QString());
        self->setLoaded(true);
    });
}

void TNBootomSheetCharactorBackEditState::save()
{
    // A sheet that never read the stored text must not replace it with what it shows.
    if (!m_loaded) {
        UiPort::instance()->toast(tr_("loadFailedReload"));
        return;
    }
    // The limit counts UTF-8 bytes, not characters. At three bytes per Chinese character, 1333 of
    // them make 3999 bytes and pass, while 1334 make 4002 and are not sent. Exactly 4000 bytes is
    // allowed.
    if (byteLength() > kByteLimit)
        return;
    closeOverlay();
    m_closeLoading = UiPort::instance()->showLoading();
    QPointer<TNBootomSheetCharactorBackEditState> self(this);
    // An empty text is sent like any other, which is how clear() followed by save() removes the
    // stored setting's words.
    AiChatQueries::setUserSetting(kindCode(), m_botID, m_storyLineID, m_text, this,
                                  [self](const TNRespones<> &r) {
                                      if (!self)
                                          return;
                                      self->closeOverlay();
                                      if (!r.isSuccess) {
                                          AiChatQueries::showError(r);
                                          return;
                                      }
                                      TNbottomsheet::instance()->dismiss(self->m_sheetId);
                                  });
}
