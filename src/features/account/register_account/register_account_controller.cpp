/*
 * Registers a user with two requests, one that has a code mailed and one that verifies it along
 * with the password, and then builds the signed-in session. Each request is preceded by local
 * checks that stop at the first failure with a toast. The session comes from a nested chain of
 * imLogin, profile and assets, and nothing is stored until all three have succeeded, so a failure
 * halfway leaves no partly saved user.
 */
#include "features/account/register_account/register_account_controller.h"

#include <QVariantMap>

#include "foundation/language.h"
#include "framework/navigator.h"
#include "models/regist_result_model.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "services/session/credential_store.h"
#include "services/session/user_service.h"
#include "ui/tn_toast.h"
#include "services/link/ui_port.h"
#include "services/link/service_link.h"
#include "features/account/common/account_common.h"

RegisterAccountController::RegisterAccountController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_suffixes(AppConfig::instance().emailDomains())
{
    // For an empty domain list value(0) gives an empty string, where plain indexing would be out
    // of range.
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
    // The suffix becomes part of the address unchanged, so only entries of the configured list are
    // taken; others are ignored without a signal.
    if (!m_suffixes.contains(suffix) || suffix == m_suffix)
        return;
    m_suffix = suffix;
    emit emailSuffixChanged();
}

void RegisterAccountController::agreePolicy()
{
    // Consent can be given here but not withdrawn, and a repeated call sends no second signal.
    if (m_agree)
        return;
    m_agree = true;
    emit isAgreePolicyChanged();
}

void RegisterAccountController::sendVerify()
{
    // Two gates prevent repeated mails: m_sending covers the time until the answer, the countdown
    // the wait after a successful send. A failed request starts no countdown, so the user can try
    // again at once.
    if (m_countdown.countdown() > 0 || m_sending)
        return;
    if (!m_agree)
        return AccountForms::toastKey(QStringLiteral("please_read_and_agree_to_the_user_rules"));
    if (m_email.isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_email_account"));
    // Captured by value below, so the toast names the address the code went to even if the field
    // is edited before the answer comes.
    const QString address = fullAddress();
    if (!AccountForms::isValidEmail(address))
        return AccountForms::toastKey(QStringLiteral("please_check_the_email_format"));
    TNCommand command = TNCommand::signIn(QStringLiteral("regis_Code_Send"));
    command.set(QStringLiteral("method"), QStringLiteral("email"));
    command.set(QStringLiteral("username"), address);
    TNPostOptions options;
    options.enablePrint = true;
    m_sending = true;
    ServiceLink::instance()->post(command, this, [this, address](const TNRespones<> &r) {
        // Cleared before the result is examined, as the failure branch returns early and would
        // otherwise leave sending blocked.
        m_sending = false;
        if (!r.isSuccess) {
            UiPort::instance()->toast(r.error);
            return;
        }
        UiPort::instance()->toast(LanguageConfig::instance()->tf(QStringLiteral("verification_email_has_been_sent_to"), {address}));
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
    // Trimming serves the emptiness test alone: a password of blanks is refused, while one with a
    // leading space is compared and sent with that space.
    if (m_password.trimmed().isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_password"));
    if (m_confirm != m_password)
        return AccountForms::toastKey(QStringLiteral("the_two_passwords_do_not_match"));
    const QString address = fullAddress();
    TNCommand command = TNCommand::signIn(QStringLiteral("regis_Code_Verify"));
    command.set(QStringLiteral("method"), QStringLiteral("email"));
    command.set(QStringLiteral("username"), address);
    command.set(QStringLiteral("userpass"), m_password);
    command.set(QStringLiteral("code"), m_code);
    UiPort::instance()->showLoading();
    ServiceLink::instance()->post<RegistedResultModel>(command, this, [this](const TNRespones<RegistedResultModel> &r) {
        if (!r.isSuccess)
            return AccountForms::errorTip(r.error);
        // A successful answer must still carry all three values, because the chain needs each of
        // them: ID and secretkey for imLogin, ID and verify for the profile and assets requests.
        if (!r.data || r.data->ID.isEmpty() || r.data->verify.isEmpty() || r.data->secretkey.isEmpty())
            return AccountForms::errorTip(Api::unKnowErrowTip());
        completeSession(r.data->ID, r.data->verify, r.data->secretkey);
    });
}

void RegisterAccountController::completeSession(const QString &id, const QString &verify, const QString &secretkey)
{
    // Address and password are copied before the chain starts, so edits to the fields while it
    // runs do not change what is saved at its end.
    const QString address = fullAddress();
    const QString password = m_password;
    ServiceLink::instance()->imLogin(id, secretkey, this, [=, this](const TNImResult<> &im) {
        if (!im.ok())
            return AccountForms::errorTip(im.desc);
        Userservice *session = Userservice::instance();
        session->requestUserProfileModel(id, verify, this, [=, this](const TNRespones<TNUserProfileModel> &profile) {
            if (!profile.isSuccess || !profile.data)
                return AccountForms::errorTip(profile.error);
            session->requestUserAssetsModel(this, [=, this](const TNRespones<TNUserAssertsModel> &assets) {
                if (!assets.isSuccess || !assets.data)
                    return AccountForms::errorTip(assets.error);
                // The answer is const, so a copy takes the three values from the verification; the
                // stored profile then holds them whatever the profile answer contained.
                TNUserProfileModel model = *profile.data;
                model.ID = id;
                model.secretkey = secretkey;
                model.verify = verify;
                // Storing comes first, so that checkWhetherLogin and messaageHandler run with the
                // new user's data in place.
                session->saveUserAssertsInfo(*assets.data);
                session->saveUserProfileInfo(model);
                session->checkWhetherLogin();
                session->messaageHandler();
                TNCredentialStore::saveEmail(address);
                TNCredentialStore::instance().savePassword(password);
                UiPort::instance()->closeLoading();
                // The registration page is left before the editor opens, so that going back from
                // the editor does not lead to the finished form.
                UiPort::instance()->back();
                UiPort::instance()->openRoute(QStringLiteral("/edit-profile"), QVariantMap{{QStringLiteral("isRegisted"), true}});
            }, id, verify);
        });
    });
}
