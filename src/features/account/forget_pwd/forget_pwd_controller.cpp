#include "features/account/forget_pwd/forget_pwd_controller.h"

#include "features/account/common/account_backend.h"
#include "features/account/common/account_session.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "ui/tn_toast.h"

ForgetPwdController::ForgetPwdController(QObject *parent)
    : TNBaseGetXController(parent)
{
    connect(&m_countdown, &CodeCountdown::changed, this, &ForgetPwdController::countdownChanged);
}

void ForgetPwdController::onClose()
{
    m_countdown.cancel();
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
    const QString address = m_email;
    const QVariantMap command = {
        {QStringLiteral("type"), QStringLiteral("login_Forget_Send")},
        {QStringLiteral("method"), QStringLiteral("email")},
        {QStringLiteral("language"), LanguageUtil::languageCode()},
        {QStringLiteral("version"), AppConfig::instance().clientVersion()},
        {QStringLiteral("platform"), AppConfig::instance().platform()},
        {QStringLiteral("username"), address},
    };
    AccountBackend::showLoading();
    DioUtil::instance()->post(command, this, [this, address](const TNRespones<> &r) {
        if (!r.isSuccess)
            return AccountBackend::requestErrorTip(r.error);
        AccountBackend::closeLoading();
        TNToast::showText(LanguageConfig::instance()->tf(QStringLiteral("verification_email_has_been_sent_to"), {address}));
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
    const QString address = m_email;
    const QString password = m_password;
    const QVariantMap command = {
        {QStringLiteral("type"), QStringLiteral("login_Forget_Verify")},
        {QStringLiteral("method"), QStringLiteral("email")},
        {QStringLiteral("username"), address},
        {QStringLiteral("userpass"), password},
        {QStringLiteral("code"), m_code},
        {QStringLiteral("language"), LanguageUtil::languageCode()},
        {QStringLiteral("version"), AppConfig::instance().clientVersion()},
        {QStringLiteral("platform"), AppConfig::instance().platform()},
    };
    AccountBackend::showLoading();
    const bool change = isChangePwd();
    DioUtil::instance()->post(command, this, [this, address, password, change](const TNRespones<> &r) {
        if (!r.isSuccess)
            return AccountBackend::requestErrorTip(r.error);
        AccountBackend::closeLoading();
        AccountForms::toastKey(QStringLiteral("password_change_success"));
        // The kept password of this address no longer works: replace it, or drop it on a change.
        AccountSession::passwordChanged(address, password, change);
        if (change)
            AccountSession::logOut();
        else
            Navigator::instance()->back();
    });
}
