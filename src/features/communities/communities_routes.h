#pragma once

// Adds the community screens to the screen registry.
void registerCommunitiesScreens();
