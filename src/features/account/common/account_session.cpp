/*
 * Runs the account steps that change the session: log-out, the kept password and the own profile.
 * Log-out is a chain: the messaging answer starts the local clear, and the clear's completion
 * moves the pages and calls the caller back. The profile save posts the edit, reads the profile
 * back and stores it; closing a loading overlay after a success is left to the caller.
 */
#include "features/account/common/account_session.h"

#include <QPointer>
#include <QVariantMap>

#include "features/account/common/account_common.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/tn_lifetime.h"
#include "services/session/credential_store.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

void AccountSession::logOut(QObject *context, std::function<void()> done)
{
    auto finish = TNLifetime::guarded(context, [done] {
        if (done)
            done();
    });
    Userservice *session = Userservice::instance();
    ServiceLink *link = ServiceLink::instance();
    // The request is tied to the session, not to the caller's context, so that a page closed
    // meanwhile does not end the log-out half way.
    link->imLogout(session, [link = QPointer<ServiceLink>(link), session, finish](const TNImResult<> &im) {
        // Copied out because the toast that needs it comes only after the clear, when this answer
        // may be gone.
        const int code = im.code;
        if (link)
            link->postImLogoutNotification();
        session->clear(session, [code, finish] {
            Navigator::instance()->until(QStringLiteral("/root-tabbar"));
            UiPort::instance()->openRoute(QStringLiteral("/quick-login"), QVariantMap{{QStringLiteral("showBackIcon"), false}});
            if (code != 0)
                AccountForms::toastKey(QStringLiteral("log_out_im_failed"));
            finish();
        });
    });
}

void AccountSession::passwordChanged(const QString &email, const QString &newPassword, bool removeKept)
{
    // The empty address is refused on its own, so that it cannot match an empty stored one.
    if (email.isEmpty() || email != TNCredentialStore::storedEmail())
        return;
    if (removeKept)
        TNCredentialStore::instance().clear();
    else
        TNCredentialStore::instance().savePassword(newPassword);
}

void AccountSession::saveOwnProfile(QObject *owner, const TNCommand &command, std::function<void(bool)> finished)
{
    Userservice *session = Userservice::instance();
    const TNUserProfileModel old = *session->userProfileModel();
    ServiceLink::instance()->post(command, owner, [owner, session, old, finished](const TNRespones<> &edit) {
        if (!edit.isSuccess) {
            AccountForms::errorTip(edit.error);
            return finished(false);
        }
        session->requestUserProfileModel(old.ID, old.verify, owner, [session, old, finished](const TNRespones<TNUserProfileModel> &r) {
            if (!r.isSuccess || !r.data) {
                // Saved on the service, but the new profile could not be read back.
                AccountForms::errorTip(LanguageConfig::translate(QStringLiteral("profile_saved_reload_failed"))
                                       + QStringLiteral(" (") + r.error + QLatin1Char(')'));
                return finished(false);
            }
            TNUserProfileModel fresh = *r.data;
            // The session keeps its own ID and tokens; only the other fields come from the reply.
            fresh.ID = old.ID;
            fresh.secretkey = old.secretkey;
            fresh.verify = old.verify;
            session->saveUserProfileInfo(fresh);
            finished(true);
        });
    });
}
