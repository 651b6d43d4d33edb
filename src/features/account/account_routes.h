#pragma once

// Adds the account screens (sign-in, registration, password, profile and settings pages) to the
// screen registry.
void registerAccountScreens();
