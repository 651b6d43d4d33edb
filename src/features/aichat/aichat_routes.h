#pragma once

// Adds the AI chat screens to the screen registry.
void registerAiChatScreens();
