#pragma once

// Adds the discovery screens (the square, search, rank lists, the character page) to the screen
// registry.
void registerDiscoveryScreens();
