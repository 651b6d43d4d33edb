/*
 * Binds one form to two uses, told apart by the isChangePwd route argument. The four text fields
 * are plain member properties that QML writes directly, so they are checked not on input but when
 * startTimer or commit is called.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/account/common/account_common.h"
#include "framework/route_results.h"
#include "framework/tn_base_getx_controller.h"

// Password reset (from the sign-in page) and change (from the settings page) with an e-mailed
// code. A change ends with the log-out; a reset returns to the sign-in page.
class ForgetPwdController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isChangePwd READ isChangePwd CONSTANT)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPassword MEMBER m_confirm NOTIFY fieldsChanged)
    Q_PROPERTY(QString verifyCode MEMBER m_code NOTIFY fieldsChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QString verifyButtonTitle READ verifyButtonTitle NOTIFY countdownChanged)
public:
    explicit ForgetPwdController(QObject *parent = nullptr);

    // Read from the route's arguments on each call, not stored; an invalid or null value converts
    // to false, which means a reset.
    bool isChangePwd() const { return RouteArguments::value(this, QStringLiteral("isChangePwd")).toBool(); }
    int countdown() const { return m_countdown.countdown(); }
    QString verifyButtonTitle() const { return m_countdown.title(); }
    // Points to a member: the controller owns the timer, and the pointer must not be deleted or
    // used after the controller is gone.
    CodeCountdown *countdownTimer() { return &m_countdown; }
    static bool isValidEmail(const QString &text) { return AccountForms::isValidEmail(text); }

    Q_INVOKABLE void startTimer();
    Q_INVOKABLE void commit();

signals:
    // Shared by all four text fields, so a change of one makes the bindings of the others read
    // again too.
    void fieldsChanged();
    void countdownChanged();

protected:
    void onClose() override;

private:
    QString m_email;
    QString m_password;
    QString m_confirm;
    QString m_code;
    CodeCountdown m_countdown;
};
