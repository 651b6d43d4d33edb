/*
 * Loads the first page of the user's roles on opening and sets the page state from the answer:
 * normal with at least one row, nothing without.
 */
#include "features/builder/create_role_sl_selecte_sl/create_role_sl_selecte_sl_controller.h"

#include "features/builder/common/builder_creations.h"

CreateRoleSlSelecteSlController::CreateRoleSlSelecteSlController(QObject *parent)
    : TNBaseGetXController(parent)
{
    m_ownRoles = new BuilderPager(BuilderPager::Kind::Roles,
                                  [](qint64 start) { return BuilderCreations::roleList(6, QString(), start); }, this);
}

void CreateRoleSlSelecteSlController::onInit()
{
    TNBaseGetXController::onInit();
    // The connection sits in a shared pointer so that the lambda can cut it after the first page.
    // It is made before refresh, so no answer is missed.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(m_ownRoles, &BuilderPager::finished, this, [this, once](bool firstPage) {
        if (!firstPage)
            return;
        disconnect(*once);
        setPlaceHoldType(m_ownRoles->rows()->count() > 0 ? CommonPlaceHoldType::normal : CommonPlaceHoldType::nothing);
    });
    m_ownRoles->refresh();
}
