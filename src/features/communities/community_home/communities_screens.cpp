#include "features/communities/community_home/communities_screens.h"

#include <QJSEngine>

#include "features/communities/community_home/community_home_controller.h"
#include "framework/registry.h"

CommunitiesScreens::CommunitiesScreens(QObject *parent)
    : QObject(parent)
{
}

CommunitiesScreens *CommunitiesScreens::instance()
{
    static CommunitiesScreens *one = new CommunitiesScreens();
    return one;
}

CommunitiesScreens *CommunitiesScreens::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

CommunityHomeController *CommunitiesScreens::home() const
{
    communityHomeBinding().dependencies();
    return Registry::instance().find<CommunityHomeController>();
}
