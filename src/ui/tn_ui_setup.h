#pragma once

// Installs the shared interface services at start: dialogs and sheets close on a back before
// pages do, the loading overlay follows page changes.
namespace TNUiSetup {
void install();
}
