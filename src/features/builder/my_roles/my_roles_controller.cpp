/*
 * Asks for one user's roles and opens the tapped one; m_isSelf picks the list code and is passed
 * on to openRole, and taps outside the rows are ignored.
 */
#include "features/builder/my_roles/my_roles_controller.h"

#include "features/builder/common/builder_creations.h"

MyRolesController::MyRolesController(QObject *parent)
    : CreationsListController(BuilderPager::Kind::Roles, parent)
{
}

TNCommand MyRolesController::request(qint64 startNum) const
{
    return BuilderCreations::roleList(m_isSelf ? 6 : 8, userId(), startNum);
}

void MyRolesController::itemClick(int index)
{
    if (index >= 0 && index < pager()->rows()->count())
        BuilderCreations::openRole(pager()->rows()->at(index), m_isSelf);
}
