#pragma once

#include <functional>

class TnChat2BotController;
class TnChat2BotViewModel;

// The bottom panel's menu sheets that lead to the chat tools: the save-slot menu and the
// player-settings menu. Each copies the chat's id, kind, official flag and storyline when opened.
// Every opener hands back the sheet's id.
namespace AiChatToolSheets {
int showArchive(const TnChat2BotViewModel *chat);
// `opened` receives the id of the supplementary setting sheet the chooser opens, so the page can
// close it with itself.
int showPlayerSettings(const TnChat2BotViewModel *chat, std::function<void(int)> opened = {});
// The memory reset menu: "/reset", "/resetnow" and, outside scenes, "/resetstart".
int showReset(TnChat2BotController *page);
// The display settings, the mode and model sheet and a scene's reply order.
int showDisplaySettings(TnChat2BotController *page);
int showModeSwitch(TnChat2BotController *page);
int showReplyOrder(TnChat2BotController *page);
}
