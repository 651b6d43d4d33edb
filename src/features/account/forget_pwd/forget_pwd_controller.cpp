/*
 * Runs the two requests of the password form: startTimer asks for a code by e-mail, and commit
 * sends that code with the new password. Both check the fields first and stop at the first problem
 * with a toast, so nothing is posted from an incomplete form. The countdown links them to the
 * page: it starts once a code was sent and blocks another request until it reaches zero.
 */
#include "features/account/forget_pwd/forget_pwd_controller.h"

#include "features/account/common/account_session.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "ui/tn_toast.h"
#include "services/link/ui_port.h"
#include "services/link/service_link.h"
#include "features/account/common/account_common.h"

ForgetPwdController::ForgetPwdController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // Passes the timer's signal on, so that the countdown and verifyButtonTitle properties, which
    // read from it, are refreshed.
    connect(&m_countdown, &CodeCountdown::changed, this, &ForgetPwdController::countdownChanged);
}

void ForgetPwdController::onClose()
{
    m_countdown.cancel();
    // Both copies of the password are dropped when the page closes rather than kept until the
    // object is destroyed.
    m_password.clear();
    m_confirm.clear();
    TNBaseGetXController::onClose();
}

void ForgetPwdController::startTimer()
{
    if (m_email.isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_email_account"));
    if (!isValidEmail(m_email))
        return AccountForms::toastKey(QStringLiteral("please_check_the_email_format"));
    if (m_countdown.countdown() > 0)
        return;
    // The field can be edited while the request runs; the copy makes the toast name the address
    // that the code was sent to.
    const QString address = m_email;
    TNCommand command = TNCommand::signIn(QStringLiteral("login_Forget_Send"));
    command.set(QStringLiteral("method"), QStringLiteral("email"));
    command.set(QStringLiteral("username"), address);
    UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, address](const TNRespones<> &r) {
        if (!r.isSuccess)
            return AccountForms::errorTip(r.error);
        UiPort::instance()->closeLoading();
        UiPort::instance()->toast(LanguageConfig::instance()->tf(QStringLiteral("verification_email_has_been_sent_to"), {address}));
        // Started only on success, so after a failed request the user can ask again at once.
        m_countdown.start();
    });
}

void ForgetPwdController::commit()
{
    if (m_email.isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_email_account"));
    if (!isValidEmail(m_email))
        return AccountForms::toastKey(QStringLiteral("please_check_the_email_format"));
    if (m_code.isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_verification_code"));
    if (m_password.isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_password"));
    if (m_confirm.isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_confirm_password"));
    if (m_confirm != m_password)
        return AccountForms::toastKey(QStringLiteral("the_two_passwords_do_not_match"));
    // Address and password are copied for the reply, so that passwordChanged gets the pair that
    // was posted even if the fields were edited or cleared since.
    const QString address = m_email;
    const QString password = m_password;
    TNCommand command = TNCommand::signIn(QStringLiteral("login_Forget_Verify"));
    command.set(QStringLiteral("method"), QStringLiteral("email"));
    command.set(QStringLiteral("username"), address);
    command.set(QStringLiteral("userpass"), password);
    command.set(QStringLiteral("code"), m_code);
    UiPort::instance()->showLoading();
    const bool change = isChangePwd();
    ServiceLink::instance()->post(command, this, [this, address, password, change](const TNRespones<> &r) {
        if (!r.isSuccess)
            return AccountForms::errorTip(r.error);
        UiPort::instance()->closeLoading();
        AccountForms::toastKey(QStringLiteral("password_change_success"));
        // The kept password of this address no longer works: replace it, or drop it on a change.
        AccountSession::passwordChanged(address, password, change);
        // passwordChanged has to come before this branch, since both ways out leave the page.
        if (change)
            AccountSession::logOut();
        else
            UiPort::instance()->back();
    });
}
