#pragma once

// Adds the chat tool screens to the screen registry.
void registerChatToolsScreens();
