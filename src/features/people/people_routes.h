#pragma once

// Adds the people area's screens to the screen registry.
void registerPeopleScreens();
