#pragma once

#include <functional>

#include <QString>

// The pages of other areas that list storylines, as the builder sees them after a commit: the
// scene detail page (its storyline reload, when it shows a scene the signed-in user owns) and a
// chat's storyline list (its reload). The app installs both; each does nothing while its page is
// not open, or before the app installed it.
namespace StorylineLists {

struct Reloads {
    std::function<void()> ownSceneDetail;
    std::function<void()> chatStorylines;
};
void install(Reloads reloads);

void reloadOwnSceneDetail();
void reloadChatStorylines();

// Where a save of a scene's editors opened from its page (the card, a storyline, its roles)
// returns: one's scenes, unless the scene's page is open and was reached from elsewhere (a chat's
// storyline list), then that page, rather than every page down to the tabs.
QString sceneEditorBackRoute();

} // namespace StorylineLists
