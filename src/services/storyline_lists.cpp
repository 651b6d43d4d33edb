#include "services/storyline_lists.h"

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
