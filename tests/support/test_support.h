#pragma once

#include <QString>

// Shared set-up for C++ tests: the app's required ports installed, an isolated preference store
// and data folders, the translation tables loaded, the route table installed.
namespace TestSupport {
void initialise();
// A fresh empty preference store.
void resetPreferences();
}
