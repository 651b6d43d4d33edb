#include "features/communities/communities_routes.h"

#include "framework/screen_registry.h"

namespace {
[[maybe_unused]] QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Communities/") + QLatin1String(path);
}
}

void registerCommunitiesScreens()
{
    using ScreenRegistry::add;
    // The community tab, the join screen, community information and members.

    // Topic chats, message search, topic settings and the picture viewer.

    // Editing, name cards, management and mutes, topic sections and topic management, creation.
}
