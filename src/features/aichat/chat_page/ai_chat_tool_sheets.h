#pragma once

class TnChat2BotViewModel;

// The bottom panel's menu sheets that lead to the chat tools: the save-slot menu and the
// player-settings menu. Each copies the chat's id, kind, official flag and storyline when opened.
namespace AiChatToolSheets {
void showArchive(const TnChat2BotViewModel *chat);
void showPlayerSettings(const TnChat2BotViewModel *chat);
}
