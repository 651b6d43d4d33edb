#pragma once

#include "features/builder/common/creations_list_controller.h"
#include "framework/route_results.h"

// The roles of one user ("/my-roles"): the signed-in user's own, with unpublished ones marked and
// counted against the allowance, or another user's published ones. A tap opens the role's
// character page.
class MyRolesController : public CreationsListController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString ownerName READ ownerName CONSTANT)
    Q_PROPERTY(QString bg READ bg CONSTANT)
public:
    explicit MyRolesController(QObject *parent = nullptr);
    QString userId() const { return RouteArguments::value(this, QStringLiteral("userId")).toString(); }
    QString ownerName() const { return RouteArguments::value(this, QStringLiteral("name")).toString(); }
    QString bg() const { return RouteArguments::value(this, QStringLiteral("bg")).toString().trimmed(); }

    Q_INVOKABLE void itemClick(int index) override;
    Q_INVOKABLE void copyUserId() { copyText(userId()); }

protected:
    TNCommand request(qint64 startNum) const override;
};
