#include "services/storyline_lists.h"

#include "framework/navigator.h"

namespace {
StorylineLists::Reloads &installed()
{
    static StorylineLists::Reloads reloads;
    return reloads;
}
}

void StorylineLists::install(Reloads reloads)
{
    installed() = std::move(reloads);
}

void StorylineLists::reloadOwnSceneDetail()
{
    if (installed().ownSceneDetail)
        installed().ownSceneDetail();
}

void StorylineLists::reloadChatStorylines()
{
    if (installed().chatStorylines)
        installed().chatStorylines();
}

QString StorylineLists::sceneEditorBackRoute()
{
    const Navigator *nav = Navigator::instance();
    if (!nav->isOpen(QStringLiteral("/my-scenes")) && nav->isOpen(QStringLiteral("/scene-detail")))
        return QStringLiteral("/scene-detail");
    return QStringLiteral("/my-scenes");
}
