/*
 * Signs in with a typed e-mail and password or with the kept account, and signs the kept account
 * out. login checks the input and picks the credentials, and both ways end in signIn. m_busy spans
 * each asynchronous step, so a second login or log-out is ignored meanwhile. m_kept tells the page
 * whether to offer the kept account and is cleared as soon as its credentials turn out to be
 * missing.
 */
#include "features/account/quick_login/quick_login_controller.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QVariantMap>

#include "services/link/service_link.h"
#include "features/account/common/account_common.h"
#include "features/account/common/account_session.h"
#include "framework/navigator.h"
#include "network/tn_picture_policy.h"
#include "services/session/credential_store.h"
#include "services/session/user_service.h"
#include "services/link/ui_port.h"

QuickLoginController::QuickLoginController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void QuickLoginController::onInit()
{
    TNBaseGetXController::onInit();
    setKept(Userservice::instance()->isLogin());
    if (TNCredentialStore::keychainNoticePending()) {
        TNCredentialStore::instance().probeKeychain(this, [this](bool available) {
            // The probe may answer later, so the pending state is checked again in case the notice
            // was shown in the meantime.
            if (available || !TNCredentialStore::keychainNoticePending())
                return;
            TNCredentialStore::noteKeychainNoticeShown();
            m_keychainNotice = true;
            emit keychainNoticeChanged();
        });
    }
}

void QuickLoginController::onClose()
{
    m_password.clear();
    TNBaseGetXController::onClose();
}

void QuickLoginController::setAgreePolicy(bool value)
{
    if (m_agree == value)
        return;
    m_agree = value;
    emit isAgreePolicyChanged();
}

void QuickLoginController::setEmail(const QString &value)
{
    if (m_email == value)
        return;
    m_email = value;
    emit emailChanged();
}

void QuickLoginController::setPassword(const QString &value)
{
    if (m_password != value) {
        m_password = value;
        emit passwordChanged();
    }
    // Outside the comparison above, so setting even the same text again takes the error mark away.
    if (m_passwordError) {
        m_passwordError = false;
        emit showPasswordErrorChanged();
    }
}

void QuickLoginController::setKept(bool value)
{
    if (m_kept == value)
        return;
    m_kept = value;
    emit hasKeptAccountChanged();
}

void QuickLoginController::setBusy(bool value)
{
    if (m_busy == value)
        return;
    m_busy = value;
    emit busyChanged();
}

QString QuickLoginController::keptAvatar() const
{
    // Gives an empty string both without a profile and for an avatar address that the picture
    // policy refuses.
    const auto &profile = Userservice::instance()->userProfileModel();
    if (!profile || !TNPicturePolicy::isAllowed(QUrl(profile->avatar)))
        return QString();
    return profile->avatar;
}

QString QuickLoginController::keptName() const
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->name : QString();
}

void QuickLoginController::login(bool quickLogin)
{
    if (QGuiApplication::inputMethod())
        QGuiApplication::inputMethod()->hide();
    if (m_busy)
        return;
    if (!quickLogin) {
        if (m_email.isEmpty())
            return AccountForms::toastKey(QStringLiteral("please_enter_email_account"));
        if (!AccountForms::isValidEmail(m_email))
            return AccountForms::toastKey(QStringLiteral("please_check_the_email_format"));
        if (m_password.isEmpty())
            return AccountForms::toastKey(QStringLiteral("please_enter_password"));
    }
    // Consent is required for both ways of signing in, so this check stands outside the branches
    // for typed input.
    if (!m_agree)
        return AccountForms::toastKey(QStringLiteral("please_read_and_agree_to_the_user_rules"));
    if (!quickLogin) {
        signIn(m_email, m_password);
        return;
    }
    const QString email = TNCredentialStore::storedEmail();
    // The kept account was assumed from the session state in onInit; without a stored address and
    // password it cannot be used, so the offer is withdrawn.
    if (email.isEmpty() || !TNCredentialStore::instance().hasStoredPassword()) {
        setKept(false);
        return;
    }
    setBusy(true);
    TNCredentialStore::instance().readPassword(this, [this, email](const QString &password) {
        // Released first so that an empty password leaves the page usable for signing in by hand;
        // signIn takes it again at once otherwise.
        setBusy(false);
        if (password.isEmpty()) {
            setKept(false);
            return;
        }
        signIn(email, password);
    });
}

void QuickLoginController::signIn(const QString &email, const QString &password)
{
    setBusy(true);
    // The result is ignored here; success and failure both just lift the busy state.
    Userservice::instance()->userLogin(email, password, 0, this, [this](bool) { setBusy(false); });
}

void QuickLoginController::logoutclick()
{
    if (m_busy)
        return;
    setBusy(true);
    Userservice *session = Userservice::instance();
    ServiceLink::instance()->imLogout(this, [this, session](const TNImResult<> &im) {
        // Copied because the inner callback needs the code after the reference to the result may
        // have ended.
        const int code = im.code;
        // The local sign-out happens whatever instant messaging answered.
        session->clear(this, [this, code] {
            setBusy(false);
            setKept(false);
            // The hint comes after the local sign-out is complete and does not undo it.
            if (code != 0)
                AccountForms::toastKey(QStringLiteral("log_out_im_failed"));
        });
    });
}

void QuickLoginController::toRegister()
{
    UiPort::instance()->openRoute(QStringLiteral("/register-account"));
}

void QuickLoginController::toPasswordReset()
{
    // The empty map passes no isChangePwd, as this is a reset by someone who is not signed in.
    UiPort::instance()->openRoute(QStringLiteral("/forget-pwd"), QVariantMap());
}

void QuickLoginController::openUserAgreement()
{
    AccountForms::openPolicyPage(QStringLiteral("/YHXY.html"));
}

void QuickLoginController::openPrivacyAgreement()
{
    AccountForms::openPolicyPage(QStringLiteral("/YSZC.html"));
}
