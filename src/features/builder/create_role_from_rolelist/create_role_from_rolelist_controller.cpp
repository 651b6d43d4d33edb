/*
 * Shows the user's roles through the base class's pager and turns a tapped row into a prefilled
 * card for the role editor. The request override supplies the command for the page that begins at
 * startNum, and itemClick reads its row from the same pager.
 */
#include "features/builder/create_role_from_rolelist/create_role_from_rolelist_controller.h"

#include "features/builder/common/builder_creations.h"
#include "features/builder/common/builder_records.h"
#include "framework/navigator.h"

CreateRoleFromRoleListController::CreateRoleFromRoleListController(QObject *parent)
    : CreationsListController(BuilderPager::Kind::Roles, parent)
{
}

void CreateRoleFromRoleListController::onInit()
{
    CreationsListController::onInit();
    m_isSelf = true; // the publish state is shown
}

TNCommand CreateRoleFromRoleListController::request(qint64 startNum) const
{
    return BuilderCreations::roleList(6, QString(), startNum);
}

void CreateRoleFromRoleListController::itemClick(int index)
{
    if (index < 0 || index >= pager()->rows()->count())
        return;
    const QVariantMap role = pager()->rows()->at(index);
    // Four values are taken from the row and its ID is not among them, since the config asks for a
    // new card. A row without a gender gets "2".
    BuildRoleCardModel model;
    model.avatar = role.value(QStringLiteral("Avator")).toString();
    model.cardName = role.value(QStringLiteral("Name")).toString();
    model.intro = role.value(QStringLiteral("Desc")).toString();
    const QString gender = role.value(QStringLiteral("Gender")).toString();
    model.gender = gender.isEmpty() ? QStringLiteral("2") : gender;
    CreateRoleConfig config;
    config.type = CreateStoryLineType::create;
    config.isCopy = true;
    config.roleCardModel = model;
    // The editor takes this page's place: its back leads to the page below.
    Navigator::instance()->offNamed(QStringLiteral("/creat-roles"),
                                    QVariantMap{{QStringLiteral("create_role_config"), QVariant::fromValue(config)}});
}
