#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "framework/route_contract.h"

class QObject;

// What a route hands back to its opener when its page closes, declared beside the route's screen
// (after its contract): the shape of the result (its kind, the members of a map). The navigator
// holds every result to it; a plain back (a null result) always keeps it.
namespace RouteResults {
void declare(const QString &viewName, const RouteKey &shape);
// The declared shape of a view's result; null when the view declares none.
const RouteKey *shape(const QString &viewName);
// The faults of one result against a shape; empty when it keeps it.
QStringList check(const RouteKey &shape, const QVariant &result);
}

// Arguments read through the contract of the route that opened the controller's page: a key the
// contract does not declare is a fault of the reader (a warning in development builds and tests)
// and reads as absent. An absent or null value reads empty; text reads a number as its digits.
namespace RouteArguments {
QVariant value(const QObject *controller, const QString &key);
QString text(const QObject *controller, const QString &key);
bool flag(const QObject *controller, const QString &key);
QVariantMap map(const QObject *controller, const QString &key);
QVariantList list(const QObject *controller, const QString &key);
// The navigator records the contract of the route a controller was made for; while the route's
// binding runs (its controllers start and read), the contract is the pending one.
void remember(const QObject *controller, const RouteContract &contract);
void setPending(const RouteContract *contract);
}
