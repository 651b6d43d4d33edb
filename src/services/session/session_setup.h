#pragma once

// Connects the session to instant messaging (sign-in, sign-out, profile, communities) and the
// message service to the session.
namespace SessionSetup {
void install();
}
