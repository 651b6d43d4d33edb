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
// contract does not declare is a fault of the reader and reads as absent. Development builds warn,
// naming the route and the key; under strict reading (tests) the program stops there, so the
// reader is mended before it ships. An absent or null value reads empty; text reads a number as
// its digits.
namespace RouteArguments {
QVariant value(const QObject *controller, const QString &key);
QString text(const QObject *controller, const QString &key);
bool flag(const QObject *controller, const QString &key);
QVariantMap map(const QObject *controller, const QString &key);
QVariantList list(const QObject *controller, const QString &key);
// Whether the map holds a value (not null) under the key; the key must be declared too.
bool has(const QObject *controller, const QString &key);
// Whether the controller's route declares the key at all (a controller that serves two routes asks
// which one it serves); no fault either way.
bool declares(const QObject *controller, const QString &key);
// Whether the page was handed no argument at all (reads no key).
bool isEmpty(const QObject *controller);

// The same reads on a controller, for a reader that takes several keys.
class Reader
{
public:
    explicit Reader(const QObject *controller)
        : m_controller(controller)
    {
    }
    QVariant value(const QString &key) const { return RouteArguments::value(m_controller, key); }
    QString text(const QString &key) const { return RouteArguments::text(m_controller, key); }
    bool flag(const QString &key) const { return RouteArguments::flag(m_controller, key); }
    QVariantMap map(const QString &key) const { return RouteArguments::map(m_controller, key); }
    QVariantList list(const QString &key) const { return RouteArguments::list(m_controller, key); }
    bool has(const QString &key) const { return RouteArguments::has(m_controller, key); }
    bool declares(const QString &key) const { return RouteArguments::declares(m_controller, key); }
    bool isEmpty() const { return RouteArguments::isEmpty(m_controller); }

private:
    const QObject *m_controller;
};

// A page re-read in place with new arguments (the square's openers that bring an open page back):
// the map is held to the page's contract as an open is; a map that breaks it is refused in
// development builds (false, with a warning naming the route and the faults) and the page keeps
// its arguments. Otherwise the controller's arguments become the map.
bool replace(QObject *controller, const QVariantMap &arguments);

// The navigator records the route (and its contract) a controller was made for; while the route's
// binding runs (its controllers start and read), the route is the pending one.
void remember(const QObject *controller, const QString &route, const RouteContract &contract);
void setPending(const QString &route, const RouteContract *contract);
// Strict reading: a read of an undeclared key stops the program (tests turn it on).
void setStrict(bool strict);
// The route a controller was made for; empty when it was not opened by a route.
QString routeOf(const QObject *controller);
}
