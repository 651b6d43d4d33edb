/*
 * Exposes the registration form to QML. The four text fields are written straight by bindings,
 * while suffix and consent change through methods that check the request, and the countdown
 * through its timer. A user first calls sendVerify for a code, then registedCommit, which reads
 * the same fields and hands a verified answer to completeSession.
 */
#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "features/account/common/account_common.h"
#include "framework/tn_base_getx_controller.h"

// Registration with an e-mailed code: the address (local part and a chosen domain), the code
// with its countdown, the password twice and the policy tick. Success signs the new user in and
// opens the profile editor.
class RegisterAccountController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString emailSuffix READ emailSuffix WRITE setEmailSuffix NOTIFY emailSuffixChanged)
    Q_PROPERTY(QStringList emailSuffixList READ emailSuffixList CONSTANT)
    Q_PROPERTY(bool isAgreePolicy READ isAgreePolicy NOTIFY isAgreePolicyChanged)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPassword MEMBER m_confirm NOTIFY fieldsChanged)
    Q_PROPERTY(QString verifyCode MEMBER m_code NOTIFY fieldsChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QString verifyButtonTitle READ verifyButtonTitle NOTIFY countdownChanged)
public:
    explicit RegisterAccountController(QObject *parent = nullptr);

    QString emailSuffix() const { return m_suffix; }
    void setEmailSuffix(const QString &suffix);
    QStringList emailSuffixList() const { return m_suffixes; }
    bool isAgreePolicy() const { return m_agree; }
    int countdown() const { return m_countdown.countdown(); }
    // The title comes from the countdown as well, which is why its property shares
    // countdownChanged with the number.
    QString verifyButtonTitle() const { return m_countdown.title(); }
    // Joined without a separator or trimming, so the suffix has to bring its own "@" and blanks
    // typed in the local part stay in.
    QString fullAddress() const { return m_email + m_suffix; }
    CodeCountdown *countdownTimer() { return &m_countdown; }

    Q_INVOKABLE void agreePolicy();
    Q_INVOKABLE void sendVerify();
    Q_INVOKABLE void registedCommit();

signals:
    void emailSuffixChanged();
    void isAgreePolicyChanged();
    // Shared by the four text fields, so a change to one makes bindings on the others evaluate
    // again too.
    void fieldsChanged();
    void countdownChanged();

protected:
    void onClose() override;

private:
    // Expects three non-empty values; registedCommit checks them before the call.
    void completeSession(const QString &id, const QString &verify, const QString &secretkey);
    QStringList m_suffixes;
    // An entry of m_suffixes, or empty when that list is empty.
    QString m_suffix;
    bool m_agree = false;
    // True from posting the code request until its answer arrives.
    bool m_sending = false;
    QString m_email;
    QString m_password;
    QString m_confirm;
    QString m_code;
    CodeCountdown m_countdown;
};
