#include "features/account/common/account_session.h"

#include <QPointer>
#include <QVariantMap>

#include "features/account/common/account_backend.h"
#include "features/account/common/account_common.h"
#include "framework/navigator.h"
#include "services/session/credential_store.h"
#include "services/session/user_service.h"

void AccountSession::logOut(QObject *context, std::function<void()> done)
{
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    Userservice *session = Userservice::instance();
    AccountBackend::imLogout(session, [session, guard, hasContext, done](int code, const QString &) {
        AccountBackend::postImLogoutNotification();
        session->clear(session, [code, guard, hasContext, done] {
            Navigator::instance()->until(QStringLiteral("/root-tabbar"));
            Navigator::instance()->toNamed(QStringLiteral("/quick-login"), QVariantMap{{QStringLiteral("showBackIcon"), false}});
            if (code != 0)
                AccountForms::toastKey(QStringLiteral("log_out_im_failed"));
            if (done && (!hasContext || guard))
                done();
        });
    });
}

void AccountSession::passwordChanged(const QString &email, const QString &newPassword, bool removeKept)
{
    if (email.isEmpty() || email != TNCredentialStore::storedEmail())
        return;
    if (removeKept)
        TNCredentialStore::instance().clear();
    else
        TNCredentialStore::instance().savePassword(newPassword);
}
