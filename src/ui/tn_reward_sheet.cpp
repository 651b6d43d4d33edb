/*
 * Drives the reward sheet: page 0 settles the amount, page 1 sends the gift and page 2 asks to be
 * closed, with ack() as the action for each. Session data, balance refresh and sending go through
 * static functions shared by all models; a replacement wins over the installed port or DioUtil.
 * The port must be installed before a model is built, because the constructor subscribes to
 * balance changes through it. A transport failure leaves the outcome unknown, so the balance is
 * fetched again and the next send needs a confirmation.
 */
#include "ui/tn_reward_sheet.h"

#include <QJsonValue>
#include <QPointer>

#include "foundation/language.h"
#include "foundation/tn_port.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
// Built on first use and empty until set, so a setter may run at any point of start-up; an empty
// function means that no replacement is in place.
TNRewardSheetModel::Sender &giftSender()
{
    static TNRewardSheetModel::Sender fn;
    return fn;
}
TNRewardSheetModel::SessionSource &sessionSource()
{
    static TNRewardSheetModel::SessionSource fn;
    return fn;
}
TNRewardSheetModel::BalanceRefresher &balanceRefresher()
{
    static TNRewardSheetModel::BalanceRefresher fn;
    return fn;
}
TNRewardSheetModel::SessionPort &sessionPort()
{
    static TNRewardSheetModel::SessionPort port;
    return port;
}
QString platformValue()
{
    return AppConfig::instance().platform();
}

QVariantMap currentSession()
{
    // With neither a replacement nor a port, the missing port is reported and an empty map
    // returned, which reads like a signed-out session.
    if (sessionSource())
        return sessionSource()();
    if (!sessionPort().current) {
        TNPort::missing("reward sheet session");
        return {};
    }
    return sessionPort().current();
}

void refreshBalance(QObject *context, std::function<void()> done)
{
    if (balanceRefresher()) {
        balanceRefresher()(context, std::move(done));
        return;
    }
    if (!sessionPort().refreshBalance) {
        TNPort::missing("reward sheet session");
        // Still called without a port, so that the caller is not left waiting.
        done();
        return;
    }
    sessionPort().refreshBalance(context, std::move(done));
}
} // namespace

void TNRewardSheetModel::setSessionPort(SessionPort port) { sessionPort() = std::move(port); }
void TNRewardSheetModel::setSender(Sender fn) { giftSender() = std::move(fn); }
void TNRewardSheetModel::setSessionSource(SessionSource fn) { sessionSource() = std::move(fn); }
void TNRewardSheetModel::setBalanceRefresher(BalanceRefresher fn) { balanceRefresher() = std::move(fn); }

TNRewardSheetModel::TNRewardSheetModel(QObject *parent)
    : QObject(parent)
{
    if (!sessionPort().watchBalance) {
        TNPort::missing("reward sheet session");
        return;
    }
    // balance() reads the session on each call and nothing is stored here, so emitting changed is
    // enough for QML to fetch the new value.
    sessionPort().watchBalance(this, [this] { emit changed(); });
}

QString TNRewardSheetModel::filterAmountText(const QString &oldText, const QString &newText)
{
    // An edit is taken or refused as a whole, never trimmed: going from "12" to "12a" keeps "12".
    // Empty text passes, so the field can be cleared.
    if (newText.size() > maxDigits)
        return oldText;
    for (const QChar c : newText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return oldText;
    }
    return newText;
}

void TNRewardSheetModel::setGiftID(const QString &id)
{
    if (m_giftID == id)
        return;
    m_giftID = id;
    emit changed();
}

void TNRewardSheetModel::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit changed();
}

QString TNRewardSheetModel::balance() const
{
    const QVariantMap session = currentSession();
    const QVariant credit = session.value(QStringLiteral("credit_paid"));
    // A missing or empty credit is shown as "0".
    return credit.isValid() && !credit.toString().isEmpty() ? credit.toString() : QStringLiteral("0");
}

void TNRewardSheetModel::chooseAmount(qint64 amount)
{
    m_amount = amount;
    m_customEntry = false;
    m_customText.clear();
    emit changed();
}

void TNRewardSheetModel::startCustomEntry()
{
    m_customEntry = true;
    m_customText.clear();
    // -1 means that nothing has been typed yet; amountAccepted() refuses it, so ack() cannot leave
    // page 0 with an empty field.
    m_amount = -1;
    emit changed();
    emit focusAmountField();
}

QString TNRewardSheetModel::editCustomText(const QString &text)
{
    m_customText = filterAmountText(m_customText, text);
    // The filter leaves at most ten digits, so the largest value, 9999999999, is too big for 32
    // bits but fits qint64. Leading zeros are harmless: "0150" gives 150.
    m_amount = m_customText.isEmpty() ? -1 : m_customText.toLongLong();
    emit changed();
    return m_customText;
}

QJsonObject TNRewardSheetModel::giftRequest() const
{
    const QVariantMap session = currentSession();
    // A member the session lacks is sent as JSON null, so the key is present in the request either
    // way.
    const auto member = [&session](const QString &key) {
        const QVariant v = session.value(key);
        return v.isValid() && !v.isNull() ? QJsonValue(v.toString()) : QJsonValue(QJsonValue::Null);
    };
    return QJsonObject{
        {QStringLiteral("type"), QStringLiteral("gift_User_Credit")},
        {QStringLiteral("ID"), member(QStringLiteral("ID"))},
        {QStringLiteral("verify"), member(QStringLiteral("verify"))},
        {QStringLiteral("language"), LanguageUtil::languageCode()},
        {QStringLiteral("platform"), platformValue()},
        {QStringLiteral("giftID"), m_giftID},
        {QStringLiteral("amount"), m_amount},
        {QStringLiteral("message"), m_message},
    };
}

void TNRewardSheetModel::ack()
{
    // A second press while a request is under way must not send a second gift.
    if (m_sending)
        return;
    switch (m_page) {
    case 1:
        if (m_giftID.isEmpty()) {
            TNToast::showText(LanguageConfig::translate(QStringLiteral("authorNotExist")));
            return;
        }
        if (m_resendNeedsConfirm) {
            // The last attempt may have reached the service: the balance was refreshed; the user
            // confirms before a second gift goes out.
            QPointer<TNRewardSheetModel> self = this;
            // The dialog may outlive the sheet, so its callback holds a guarded pointer and sends
            // only if the model still exists.
            TNDialog::defaultDialogConfirm(
                true, LanguageConfig::translate(QStringLiteral("cancel")), LanguageConfig::translate(QStringLiteral("ack")),
                LanguageConfig::translate(QStringLiteral("rewardResendWarning")),
                [self] {
                    TNDialog::instance()->close();
                    if (self) {
                        // Cleared before sending, so the question comes back only if this attempt
                        // also ends in a transport failure.
                        self->m_resendNeedsConfirm = false;
                        self->send();
                    }
                },
                LanguageConfig::translate(QStringLiteral("warning")), [] { TNDialog::instance()->close(); });
            return;
        }
        send();
        return;
    case 2:
        emit closeRequested();
        return;
    default:
        // The limit is exclusive: 99 is refused and 100 moves on to page 1.
        if (amountAccepted(m_amount)) {
            m_page = 1;
            emit changed();
        } else {
            TNToast::showText(LanguageConfig::translate(QStringLiteral("enter_the_amount_minimum_100")));
        }
        return;
    }
}

void TNRewardSheetModel::send()
{
    const std::function<void()> closeLoading = TNLoading::show();
    // Set before the request goes out, since a replaced sender may call finish at once; setting it
    // afterwards would leave the sheet stuck in sending.
    m_sending = true;
    emit changed();
    auto finish = [this, closeLoading](bool ok, int code, const QString &text) {
        m_sending = false;
        if (ok) {
            closeLoading();
            m_page = 2;
            emit changed();
            return;
        }
        // Only this code leaves open whether the gift went through. After other failures the page
        // stays at 1 and the next ack() sends again without asking.
        if (code == transportFailureCode) {
            m_resendNeedsConfirm = true;
            refreshBalance(this, [this] { emit changed(); });
        }
        emit changed();
        // On failure closeLoading is handed over together with the error text instead of being
        // called here.
        TNToast::requestErrorTipHandler(closeLoading, text);
    };
    if (giftSender()) {
        giftSender()(giftRequest(), this, finish);
        return;
    }
    DioUtil::instance()->post(giftRequest().toVariantMap(), this, [finish](const TNRespones<> &r) {
        finish(r.isSuccess, int(r.code), r.error);
    });
}
