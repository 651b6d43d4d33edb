#pragma once

#include "app/root_tabbar/root_tabbar_controller.h"

// The app's wiring of the layers: what lower layers need from higher ones is installed here, and
// what services announce is connected here. The start sequence calls these steps in its order.
namespace ServiceWiring {
// The required ports of the lower layers: the preference cipher, the framework's notice
// presenter, the reward sheet's session. Only installs functions; makes no service. Safe to
// call more than once.
void installPorts();
// Right after the preference store opens: the gyroscope switch and the chosen service line.
void afterStoreOpened();
// The messaging client connects: after the window's first frame, or with the listeners at the
// latest. A sign-in that comes first starts it itself. Safe to call more than once.
void startMessaging();
// The session: instant messaging, the API client's reaction to a lost session, the notices
// refresh after a sign-in.
void connectSession();
// The areas' long-lived controllers and what they follow (the notices, the communities badge).
void connectAreas();
// 500 ms after the start: the messaging client if not yet started, then the message listeners.
void startListeners();
// What the root page asks of the services: the start sequence's own once it has run (empty
// before, so a root page made without it does nothing and counts as signed out).
RootTabbarController::Services rootPageServices();
}
