/*
 * Holds the state of the experience exchange for one character: its ID, its experience, the typed
 * amount and a busy flag. expExchange sends the charge, then updates the shared character records
 * and its own values, and finally reads the user's balances again. The busy flag and the loading
 * overlay last until that second request ends, and the answers are handled even if this object is
 * gone by then.
 */
#include "features/me/my_assets/exp_exchange_model.h"

#include <QPointer>

#include "features/me/common/me_rules.h"
#include "foundation/language.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"

ExpExchangeModel::ExpExchangeModel(QObject *parent)
    : QObject(parent)
{
}

void ExpExchangeModel::setBotId(const QString &id)
{
    // Setting the same ID again does nothing, so the experience is not read anew from the service.
    if (id == m_botId)
        return;
    m_botId = id;
    emit botIdChanged();
    m_exp = MeRules::botExperience(OfficialBotService::instance()->botExp(), id);
    emit expChanged();
}

// Each getter derives its value from m_exp when read, so there is no second copy to keep in step.
int ExpExchangeModel::level() const { return MeRules::levelBlock(m_exp).level; }
QString ExpExchangeModel::nextLevel() const { return MeRules::levelBlock(m_exp).nextLevel; }
QString ExpExchangeModel::stillNeeded() const { return MeRules::levelBlock(m_exp).stillNeeded; }
QString ExpExchangeModel::threshold() const { return MeRules::levelBlock(m_exp).threshold; }
double ExpExchangeModel::progress() const { return MeRules::levelBlock(m_exp).progress; }

void ExpExchangeModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QString ExpExchangeModel::editAmount(const QString &text)
{
    const QString kept = MeRules::filterAmount(m_amount, text);
    if (kept != m_amount) {
        m_amount = kept;
        emit amountTextChanged();
    }
    // The input field may differ from the kept amount even when the amount did not change: with
    // "12" kept, typing "12a" emits no amountTextChanged, but amountReset("12") puts the field
    // right.
    if (kept != text)
        emit amountReset(kept);
    return kept;
}

void ExpExchangeModel::expExchange()
{
    // Keeps a second tap from charging again while an exchange or its balance refresh is still
    // running.
    if (m_busy)
        return;
    TNCommand command = TNCommand::session(QStringLiteral("charge_AI_Single_Exp"));
    command.set(QStringLiteral("botID"), m_botId);
    command.set(QStringLiteral("amount"), m_amount);
    setBusy(true);
    UiPort::Closer close = UiPort::instance()->showLoading();
    // The session outlives the sheet, so the overlay closes even when the sheet went meanwhile.
    QPointer<ExpExchangeModel> self(this);
    // Copied because the sheet may be gone, or its character or amount changed, when the answer
    // arrives.
    const QString botId = m_botId;
    const QString amount = m_amount;
    Userservice *session = Userservice::instance();
    ServiceLink::instance()->post(command, session, [self, close, botId, amount, session](const TNRespones<> &r) {
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip(close, r.error);
            // The amount stays in place after a failure, so the user can try again.
            if (self)
                self->setBusy(false);
            return;
        }
        OfficialBotService *bots = OfficialBotService::instance();
        // Done whether or not the sheet still exists, since other pages read these records;
        // without a result they stay unchanged.
        if (const auto records = MeRules::applyExchange(bots->botExp(), botId, amount))
            bots->setBotExp(*records);
        if (self) {
            self->m_exp += amount.toLongLong();
            emit self->expChanged();
            self->m_amount.clear();
            emit self->amountTextChanged();
            emit self->amountReset(QString());
        }
        session->requestUserAssetsModel(session, [self, close](const TNRespones<TNUserAssertsModel> &refresh) {
            if (self)
                self->setBusy(false);
            const QString done = LanguageConfig::translate(QStringLiteral("exchange_success"));
            if (refresh.isSuccess && refresh.data) {
                Userservice::instance()->saveUserAssertsInfo(*refresh.data);
                UiPort::instance()->requestErrorTip(close, done);
                return;
            }
            // The exchange is done; only the balances could not be read again.
            UiPort::instance()->requestErrorTip(close, done + QStringLiteral("  ") + refresh.error);
        });
    });
}
