#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/builder/common/builder_pager.h"
#include "framework/tn_base_getx_controller.h"

// A read-only list of the user's own roles, shown twice: as roles with their publish state and as
// scene character cards. One page is loaded when the page opens; rows take no tap.
class CreateRoleSlSelecteSlController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(BuilderPager *ownRoles READ ownRoles CONSTANT)
public:
    explicit CreateRoleSlSelecteSlController(QObject *parent = nullptr);

    BuilderPager *ownRoles() const { return m_ownRoles; }

protected:
    void onInit() override;

private:
    BuilderPager *m_ownRoles = nullptr;
};
