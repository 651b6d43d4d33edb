/*
 * Forwards the account screens' messaging, overlay and settings calls to hooks held by Userservice
 * and to AppConfig, and saves the own profile in two requests. A hook that is not set is skipped;
 * the two messaging calls then report code 0 from the event loop instead. saveOwnProfile posts the
 * edit, and only after its success reads the profile back and stores it. Both of its failure paths
 * go through requestErrorTip, which closes the overlay; after a success that is left to the
 * caller.
 */
#include "features/account/common/account_backend.h"

#include <QPointer>
#include <QTimer>

#include "foundation/language.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "services/session/user_service.h"
#include "ui/tn_toast.h"

void AccountBackend::imLogin(const QString &userId, const QString &userSig, QObject *context, ImHandler handler)
{
    // The hook is given no context object, so this pointer does the job: it turns null when the
    // context is destroyed, and a late answer is then dropped.
    QPointer<QObject> guard(context);
    auto done = [guard, handler](int code, const QString &desc) {
        if (guard)
            handler(code, desc);
    };
    // Without a hook the zero timer still calls the handler after this function has returned,
    // never from inside it.
    if (Userservice::imHooks().login)
        Userservice::imHooks().login(userId, userSig, done);
    else
        QTimer::singleShot(0, context, [handler] { handler(0, QString()); });
}

void AccountBackend::imLogout(QObject *context, ImHandler handler)
{
    QPointer<QObject> guard(context);
    auto done = [guard, handler](int code, const QString &desc) {
        if (guard)
            handler(code, desc);
    };
    if (Userservice::imHooks().logout)
        Userservice::imHooks().logout(done);
    else
        QTimer::singleShot(0, context, [handler] { handler(0, QString()); });
}

void AccountBackend::postImLogoutNotification()
{
    if (Userservice::imHooks().postLogoutNotification)
        Userservice::imHooks().postLogoutNotification();
}

void AccountBackend::showLoading()
{
    if (Userservice::overlayHooks().show)
        Userservice::overlayHooks().show();
}

void AccountBackend::closeLoading()
{
    if (Userservice::overlayHooks().close)
        Userservice::overlayHooks().close();
}

void AccountBackend::requestErrorTip(const QString &text)
{
    closeLoading();
    TNToast::showText(text);
}

QString AccountBackend::clientVersion() { return AppConfig::instance().clientVersion(); }
QString AccountBackend::platformValue() { return AppConfig::instance().platform(); }
QString AccountBackend::makerSite() { return AppConfig::instance().makerSite(); }

QStringList AccountBackend::emailDomains() { return AppConfig::instance().emailDomains(); }

void AccountBackend::saveOwnProfile(QObject *owner, const QVariantMap &command, std::function<void(bool)> finished)
{
    Userservice *session = Userservice::instance();
    // A copy, because the session's profile may be replaced before the answers arrive. A profile
    // must be loaded before the call.
    const TNUserProfileModel old = *session->userProfileModel();
    DioUtil::instance()->post(command, owner, [owner, session, old, finished](const TNRespones<> &edit) {
        if (!edit.isSuccess) {
            requestErrorTip(edit.error);
            return finished(false);
        }
        session->requestUserProfileModel(old.ID, old.verify, owner, [session, old, finished](const TNRespones<TNUserProfileModel> &r) {
            if (!r.isSuccess || !r.data) {
                // Saved on the service, but the new profile could not be read back.
                requestErrorTip(LanguageConfig::translate(QStringLiteral("profile_saved_reload_failed"))
                                + QStringLiteral(" (") + r.error + QLatin1Char(')'));
                return finished(false);
            }
            // The reply supplies the public fields; ID, secretkey and verify are put back from the
            // copy before anything is stored.
            TNUserProfileModel fresh = *r.data;
            fresh.ID = old.ID;
            fresh.secretkey = old.secretkey;
            fresh.verify = old.verify;
            session->saveUserProfileInfo(fresh);
            finished(true);
        });
    });
}
