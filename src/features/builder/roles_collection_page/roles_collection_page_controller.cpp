/*
 * Requests one user's roles page by page and opens a tapped one, with the own-role flag of
 * openRole fixed to false whoever the owner is.
 */
#include "features/builder/roles_collection_page/roles_collection_page_controller.h"

#include "features/builder/common/builder_creations.h"
#include "framework/route_results.h"
#include "services/session/user_service.h"

RolesCollectionPageController::RolesCollectionPageController(QObject *parent)
    : CreationsListController(BuilderPager::Kind::Roles, parent)
{
}

TNCommand RolesCollectionPageController::request(qint64 startNum) const
{
    QString userId = RouteArguments::value(this, QStringLiteral("userId")).toString();
    // Falls back to the signed-in profile; with no profile either, the request goes out with an
    // empty ID.
    if (userId.isEmpty()) {
        const auto &profile = Userservice::instance()->userProfileModel();
        userId = profile ? profile->ID : QString();
    }
    return BuilderCreations::roleList(6, userId, startNum);
}

void RolesCollectionPageController::itemClick(int index)
{
    if (index >= 0 && index < pager()->rows()->count())
        BuilderCreations::openRole(pager()->rows()->at(index), false);
}
