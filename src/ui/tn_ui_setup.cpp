#include "ui/tn_ui_setup.h"

#include "app/root_tabbar/root_tabbar_controller.h"
#include "foundation/tn_update_util.h"
#include "ui/tn_loading.h"
#include "ui/tn_overlay_routes.h"

void TNUiSetup::install()
{
    TNOverlayRoutes::instance();
    TNLoading::instance();
    RootTabbarController::hooks().checkVersionUpdate = [] { AppUpdateController::instance()->getVersionInfo(); };
}
