/*
 * Decides whether a context is live: a controller until it closes, other objects while non-null.
 */
#include "framework/tn_lifetime.h"

#include "framework/framework_controller.h"

bool TNLifetime::isLive(const QObject *context)
{
    if (!context)
        return false;
    const auto *controller = qobject_cast<const FrameworkController *>(context);
    return !controller || !controller->isClosed();
}
