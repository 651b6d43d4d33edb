#pragma once

// Ports: what a lower layer needs from a higher one, installed by the app at start-up.
namespace TNPort {
// A required port was used before the app installed it. A development build stops here and
// names the port; a release build carries on quietly and the call does nothing.
void missing(const char *port);
}
