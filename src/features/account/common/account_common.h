#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

// Shared rules and helpers of the account screens.
namespace AccountForms {
// Length caps of the e-mail and password fields.
constexpr int emailMaxLength = 254;
constexpr int passwordMaxLength = 128;

// The one e-mail rule of every account page: a dot-separated local part of letters, digits and
// "_%+-", the at sign, dot-separated labels ending in two or more letters, at most 254 characters.
bool isValidEmail(const QString &address);
// The local-part rule of the registration commit.
bool isValidEmailPrefix(const QString &localPart);
// Whether a text fits a limit in UTF-8 bytes.
inline bool fitsBytes(const QString &text, int maxBytes) { return text.toUtf8().size() <= maxBytes; }
// Shows the translation of a key as a toast.
void toastKey(const QString &key);
// Closes the newest loading overlay, then shows the text as a toast.
void errorTip(const QString &text);
// Opens the policy page at a path of the maker's site, or toasts that it cannot.
void openPolicyPage(const QString &path);
// The translated names of the gender choices, in the order of their codes (woman, man, other).
QStringList genderNames();
}

// The code countdown of the registration and password pages: 60 one-second ticks; the button
// reads "60 s", then the count, then the translation of "re_send".
class CodeCountdown : public QObject
{
    Q_OBJECT
public:
    explicit CodeCountdown(QObject *parent = nullptr);
    int countdown() const { return m_countdown; }
    QString title() const { return m_title; }
    void start();
    void cancel();
    void tick();
    QTimer *timer() { return &m_timer; }

signals:
    void changed();

private:
    int m_countdown = 0;
    QString m_title;
    QTimer m_timer;
};
