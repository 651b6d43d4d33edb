#pragma once

#include <functional>

class TnChat2BotController;
class TnChat2BotViewModel;

// The openers of the chat's sheets. The save-slot sheet, the player-settings chooser and the
// memory reset sheet are menus drawn by the shared AiChatMenuSheet; each copies the chat's id,
// kind, official flag and storyline when opened. Every opener hands back the sheet's id.
namespace TNBottomSheetArchive {
int show(const TnChat2BotViewModel *chat);
}
namespace TNBottomSheetBackSettingChoose {
// `opened` receives the id of the supplementary setting sheet the chooser opens, so the page can
// close it with itself.
int show(const TnChat2BotViewModel *chat, std::function<void(int)> opened = {});
}
namespace TNBootomSheetRest {
// The memory reset menu: "/reset", "/resetnow" and, outside scenes, "/resetstart".
int show(TnChat2BotController *page);
}
// The display settings, the mode and model sheet and a scene's reply order.
namespace TNbottomSheetChatBackSetting {
int show(TnChat2BotController *page);
}
namespace TNBottomSheetModeSwitch {
int show(TnChat2BotController *page);
}
namespace TNReplySetting {
int show(TnChat2BotController *page);
}
