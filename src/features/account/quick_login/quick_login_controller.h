#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"

// The sign-in page: the kept account (avatar, name, one button) or the e-mail and password form,
// the policy tick and links, and the entries to registration and password reset.
class QuickLoginController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isAgreePolicy READ isAgreePolicy WRITE setAgreePolicy NOTIFY isAgreePolicyChanged)
    Q_PROPERTY(bool showPasswordError READ showPasswordError NOTIFY showPasswordErrorChanged)
    Q_PROPERTY(bool hasKeptAccount READ hasKeptAccount NOTIFY hasKeptAccountChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString keptAvatar READ keptAvatar NOTIFY hasKeptAccountChanged)
    Q_PROPERTY(QString keptName READ keptName NOTIFY hasKeptAccountChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The page says once per installation that no system keychain holds the password.
    Q_PROPERTY(bool keychainNotice READ keychainNotice NOTIFY keychainNoticeChanged)
public:
    explicit QuickLoginController(QObject *parent = nullptr);

    bool isAgreePolicy() const { return m_agree; }
    void setAgreePolicy(bool value);
    bool showPasswordError() const { return m_passwordError; }
    bool hasKeptAccount() const { return m_kept; }
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString password() const { return m_password; }
    void setPassword(const QString &value);
    QString keptAvatar() const;
    QString keptName() const;
    bool busy() const { return m_busy; }
    bool keychainNotice() const { return m_keychainNotice; }

    Q_INVOKABLE void login(bool quickLogin = false);
    // The back key is refused: the page leaves only by signing in.
    Q_INVOKABLE bool systemBack() { return true; }
    Q_INVOKABLE void logoutclick();
    Q_INVOKABLE void toRegister();
    Q_INVOKABLE void toPasswordReset();
    Q_INVOKABLE void toggleAgreePolicy() { setAgreePolicy(!m_agree); }
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyAgreement();

signals:
    void isAgreePolicyChanged();
    void showPasswordErrorChanged();
    void hasKeptAccountChanged();
    void emailChanged();
    void passwordChanged();
    void busyChanged();
    void keychainNoticeChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void setKept(bool value);
    void setBusy(bool value);
    void signIn(const QString &email, const QString &password);
    bool m_agree = false;
    bool m_passwordError = false;
    bool m_kept = false;
    bool m_busy = false;
    bool m_keychainNotice = false;
    QString m_email;
    QString m_password;
};
