#pragma once

// Adds the screens of the user's own area to the screen registry.
void registerMeScreens();
