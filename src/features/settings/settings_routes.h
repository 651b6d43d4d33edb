#pragma once

// Adds the settings area's screens to the screen registry.
void registerSettingsScreens();
