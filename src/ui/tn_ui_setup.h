#pragma once

// Installs the shared interface services at start: dialogs and sheets close on a back before
// pages do, the loading overlay follows page changes, the root page checks for a new version.
namespace TNUiSetup {
void install();
}
