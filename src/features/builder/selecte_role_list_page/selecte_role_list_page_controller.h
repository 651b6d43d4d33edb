#pragma once

#include "features/builder/common/creations_list_controller.h"

// The user's own roles, page by page, to choose the role that receives a new storyline
// ("/selecte-role-list-page"). A tap offers an empty storyline or one started from an existing
// role's storyline.
class SelecteRoleListPageController : public CreationsListController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    explicit SelecteRoleListPageController(QObject *parent = nullptr);

    // Shows the storyline creation sheet for the role at `index`.
    Q_INVOKABLE void itemClick(int index) override;
    // An empty storyline editor for the role.
    Q_INVOKABLE void toCreateNewSl(const QString &roleID);
    // The role picker; the road ends with the editor directly above this page.
    Q_INVOKABLE void toSelectedRoles(const QString &roleID);

protected:
    void onInit() override;
    TNCommand request(qint64 startNum) const override;
    bool observesChanges() const override { return false; }
};
