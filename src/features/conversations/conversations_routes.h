#pragma once

// Adds the chats tab's screens (the chat list, the notices and a notice's detail) to the screen
// registry.
void registerConversationsScreens();
