#include "features/account/register_account/register_account_controller.h"

#include <QVariantMap>

#include "features/account/common/account_backend.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "models/regist_result_model.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "services/session/credential_store.h"
#include "services/session/user_service.h"
#include "ui/tn_toast.h"

RegisterAccountController::RegisterAccountController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_suffixes(AccountBackend::emailDomains())
{
    m_suffix = m_suffixes.value(0);
    connect(&m_countdown, &CodeCountdown::changed, this, &RegisterAccountController::countdownChanged);
}

void RegisterAccountController::onClose()
{
    m_countdown.cancel();
    TNBaseGetXController::onClose();
}

void RegisterAccountController::setEmailSuffix(const QString &suffix)
{
    if (!m_suffixes.contains(suffix) || suffix == m_suffix)
        return;
    m_suffix = suffix;
    emit emailSuffixChanged();
}

void RegisterAccountController::agreePolicy()
{
    if (m_agree)
        return;
    m_agree = true;
    emit isAgreePolicyChanged();
}

void RegisterAccountController::sendVerify()
{
    if (m_countdown.countdown() > 0 || m_sending)
        return;
    if (!m_agree)
        return AccountForms::toastKey(QStringLiteral("please_read_and_agree_to_the_user_rules"));
    if (m_email.isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_email_account"));
    const QString address = fullAddress();
    if (!AccountForms::isValidEmail(address))
        return AccountForms::toastKey(QStringLiteral("please_check_the_email_format"));
    const QVariantMap command = {
        {QStringLiteral("type"), QStringLiteral("regis_Code_Send")},
        {QStringLiteral("method"), QStringLiteral("email")},
        {QStringLiteral("username"), address},
        {QStringLiteral("language"), LanguageUtil::languageCode()},
        {QStringLiteral("version"), AppConfig::instance().clientVersion()},
        {QStringLiteral("platform"), AppConfig::instance().platform()},
    };
    TNPostOptions options;
    options.enablePrint = true;
    m_sending = true;
    DioUtil::instance()->post(command, this, [this, address](const TNRespones<> &r) {
        m_sending = false;
        if (!r.isSuccess) {
            TNToast::showText(r.error);
            return;
        }
        TNToast::showText(LanguageConfig::instance()->tf(QStringLiteral("verification_email_has_been_sent_to"), {address}));
        m_countdown.start();
    }, options);
}

void RegisterAccountController::registedCommit()
{
    if (!m_agree)
        return AccountForms::toastKey(QStringLiteral("please_read_and_agree_to_the_user_rules"));
    if (m_email.trimmed().isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_email_account"));
    if (!AccountForms::isValidEmailPrefix(m_email) || !AccountForms::isValidEmail(fullAddress()))
        return AccountForms::toastKey(QStringLiteral("please_check_the_email_format"));
    if (m_code.trimmed().isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_verification_code"));
    if (m_password.trimmed().isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_password"));
    if (m_confirm != m_password)
        return AccountForms::toastKey(QStringLiteral("the_two_passwords_do_not_match"));
    const QString address = fullAddress();
    const QVariantMap command = {
        {QStringLiteral("type"), QStringLiteral("regis_Code_Verify")},
        {QStringLiteral("method"), QStringLiteral("email")},
        {QStringLiteral("username"), address},
        {QStringLiteral("userpass"), m_password},
        {QStringLiteral("code"), m_code},
        {QStringLiteral("language"), LanguageUtil::languageCode()},
        {QStringLiteral("platform"), AppConfig::instance().platform()},
        {QStringLiteral("version"), AppConfig::instance().clientVersion()},
    };
    AccountBackend::showLoading();
    DioUtil::instance()->post<RegistedResultModel>(command, this, [this](const TNRespones<RegistedResultModel> &r) {
        if (!r.isSuccess)
            return AccountBackend::requestErrorTip(r.error);
        const QJsonObject json = r.json.value_or(QJsonObject());
        const QString id = json.value(QStringLiteral("ID")).toString();
        const QString verify = json.value(QStringLiteral("verify")).toString();
        const QString secretkey = json.value(QStringLiteral("secretkey")).toString();
        if (id.isEmpty() || verify.isEmpty() || secretkey.isEmpty())
            return AccountBackend::requestErrorTip(Api::unKnowErrowTip());
        completeSession(id, verify, secretkey);
    });
}

void RegisterAccountController::completeSession(const QString &id, const QString &verify, const QString &secretkey)
{
    const QString address = fullAddress();
    const QString password = m_password;
    AccountBackend::imLogin(id, secretkey, this, [=, this](int code, const QString &desc) {
        if (code != 0)
            return AccountBackend::requestErrorTip(desc);
        Userservice *session = Userservice::instance();
        session->requestUserProfileModel(id, verify, this, [=, this](const TNRespones<TNUserProfileModel> &profile) {
            if (!profile.isSuccess || !profile.data)
                return AccountBackend::requestErrorTip(profile.error);
            session->requestUserAssetsModel(this, [=, this](const TNRespones<TNUserAssertsModel> &assets) {
                if (!assets.isSuccess || !assets.data)
                    return AccountBackend::requestErrorTip(assets.error);
                TNUserProfileModel model = *profile.data;
                model.ID = id;
                model.secretkey = secretkey;
                model.verify = verify;
                session->saveUserAssertsInfo(*assets.data);
                session->saveUserProfileInfo(model);
                session->checkWhetherLogin();
                session->messaageHandler();
                TNCredentialStore::saveEmail(address);
                TNCredentialStore::instance().savePassword(password);
                AccountBackend::closeLoading();
                Navigator::instance()->back();
                Navigator::instance()->toNamed(QStringLiteral("/edit-profile"), QVariantMap{{QStringLiteral("isRegisted"), true}});
            }, id, verify);
        });
    });
}
