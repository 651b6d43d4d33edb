#pragma once

#include "features/builder/common/creations_list_controller.h"

// The user's own roles, page by page ("/create-role-from-rolelist"): a tap starts a new role
// card from the role (avatar, name, introduction, gender) in place of this page.
class CreateRoleFromRoleListController : public CreationsListController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    explicit CreateRoleFromRoleListController(QObject *parent = nullptr);
    Q_INVOKABLE void itemClick(int index) override;

protected:
    void onInit() override;
    TNCommand request(qint64 startNum) const override;
    bool observesChanges() const override { return false; }
};
