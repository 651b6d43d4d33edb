#pragma once

// Has the app and every area add their screens to the screen registry. Runs once; later calls do
// nothing.
namespace AppScreens {
void registerAll();
}
