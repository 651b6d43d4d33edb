#include "services/session/session_setup.h"

#include "app/root_tabbar/root_tabbar_controller.h"
#include "network/dio_util.h"
#include "services/session/user_service.h"

void SessionSetup::install()
{
    // The root page reads the session first: that registers it and starts a stored sign-in.
    RootTabbarController::hooks().ensureSession = [] {
        Userservice *session = Userservice::instance();
        return session->isLogin() || session->hasStoredCredentials();
    };
    DioUtil::setLoginStatusInvalidHandler([] { Userservice::instance()->loginStatusInvalid(); });
}
