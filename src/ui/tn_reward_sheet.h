#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The state and rules of the reward sheet: choose an amount, confirm it with a message (sends
// "gift_User_Credit"), done. The page moves only forward.
class TNRewardSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString giftID READ giftID WRITE setGiftID NOTIFY changed)
    Q_PROPERTY(double amount READ amountValue NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(bool customEntry READ customEntry NOTIFY changed)
    Q_PROPERTY(QString customText READ customText NOTIFY changed)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(QString balance READ balance NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool resendNeedsConfirm READ resendNeedsConfirm NOTIFY changed)
public:
    static constexpr int maxDigits = 10;
    static constexpr qint64 minimumExclusive = 99;

    // Replaces the API client (tests); answers success, the envelope's code and its display text.
    using Sender = std::function<void(const QJsonObject &request, QObject *context,
                                      std::function<void(bool ok, int code, const QString &text)>)>;
    // The session as the sheet sees it: "ID", "verify" and "credit_paid" (absent when signed out).
    using SessionSource = std::function<QVariantMap()>;
    // Fetches the balance again, then calls back.
    using BalanceRefresher = std::function<void(QObject *context, std::function<void()>)>;
    // Calls `changed` (bound to `context`) whenever the balance changes.
    using BalanceWatcher = std::function<void(QObject *context, std::function<void()> changed)>;
    // What the sheet needs of the signed-in session; a required port the app installs.
    struct SessionPort {
        SessionSource current;
        BalanceRefresher refreshBalance;
        BalanceWatcher watchBalance;
    };
    static void setSessionPort(SessionPort port);
    static void setSender(Sender sender);
    // Replace the port's session or balance fetch (tests); empty: the port's own.
    static void setSessionSource(SessionSource source);
    static void setBalanceRefresher(BalanceRefresher refresher);
    // The code of a failure that did not reach the service or whose answer was lost.
    static constexpr int transportFailureCode = 10000;

    explicit TNRewardSheetModel(QObject *parent = nullptr);

    // The typed-amount field keeps digits only, at most 10 of them; otherwise the old text.
    static QString filterAmountText(const QString &oldText, const QString &newText);
    static bool amountAccepted(qint64 amount) { return amount > minimumExclusive; }

    QString giftID() const { return m_giftID; }
    void setGiftID(const QString &id);
    qint64 amount() const { return m_amount; }
    double amountValue() const { return double(m_amount); }
    QString amountText() const { return QString::number(m_amount); }
    bool customEntry() const { return m_customEntry; }
    QString customText() const { return m_customText; }
    int page() const { return m_page; }
    QString message() const { return m_message; }
    void setMessage(const QString &message);
    QString balance() const;
    bool sending() const { return m_sending; }
    bool resendNeedsConfirm() const { return m_resendNeedsConfirm; }

    Q_INVOKABLE void chooseAmount(qint64 amount);
    Q_INVOKABLE void startCustomEntry();
    // Returns the text the field keeps.
    Q_INVOKABLE QString editCustomText(const QString &text);
    // The bottom bar's action on the current page.
    Q_INVOKABLE void ack();
    QJsonObject giftRequest() const;

signals:
    void changed();
    void closeRequested();
    void focusAmountField();

private:
    void send();
    QString m_giftID;
    qint64 m_amount = 0;
    bool m_customEntry = false;
    QString m_customText;
    int m_page = 0;
    QString m_message;
    bool m_sending = false;
    bool m_resendNeedsConfirm = false;
};
