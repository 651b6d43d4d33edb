/*
 * Aborts with the port's name, or does nothing when TALVENOR_RELEASE is defined.
 */
#include "foundation/tn_port.h"

#include <QtGlobal>

void TNPort::missing(const char *port)
{
#ifndef TALVENOR_RELEASE
    qFatal("Required port \"%s\" is not installed: the app installs it at start-up "
           "(tests: TestSupport::initialise)", port);
#else
    Q_UNUSED(port);
#endif
}
