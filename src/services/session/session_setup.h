#pragma once

// Connects the session to the start sequence: the root page's sign-in gate and the API client's
// reaction to a lost session.
namespace SessionSetup {
void install();
}
