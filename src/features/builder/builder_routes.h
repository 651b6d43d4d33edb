#pragma once

// Adds the builder's screens to the screen registry.
void registerBuilderScreens();
