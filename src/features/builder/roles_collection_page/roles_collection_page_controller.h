#pragma once

#include "features/builder/common/creations_list_controller.h"

// A collection of roles ("/roles-collection-page"), page by page: the roles of the user named by
// "userId" (the signed-in user when none is given). No unpublished marks; a tap opens the role's
// character page.
class RolesCollectionPageController : public CreationsListController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    explicit RolesCollectionPageController(QObject *parent = nullptr);
    Q_INVOKABLE void itemClick(int index) override;

protected:
    TNCommand request(qint64 startNum) const override;
    bool observesChanges() const override { return false; }
};
