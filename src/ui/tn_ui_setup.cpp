/*
 * Calls instance() on both singletons once at start; nothing is kept.
 */
#include "ui/tn_ui_setup.h"

#include "ui/tn_loading.h"
#include "ui/tn_overlay_routes.h"

void TNUiSetup::install()
{
    TNOverlayRoutes::instance();
    TNLoading::instance();
}
