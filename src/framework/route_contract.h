#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

// What a route reads from the argument map it is opened with, declared once beside the route's
// screen: each key with its kind, whether it is required and the values it takes; a key whose
// value is a record lists the members of the record's map form in turn. The navigator holds
// every open to its route's contract, so a misspelt or unknown key, a missing required key or a
// value outside the set is caught where the route is opened.
struct RouteKey {
    enum class Kind { Text, Flag, Number, Map, List, Bytes, Any };
    QString name;
    Kind kind = Kind::Text;
    bool required = false;
    // The values the key takes, in their text form; empty: any value of its kind.
    QStringList allowed;
    // Kind::Map: the members of the record's map form. A typed record (a registered C++ type) is
    // taken as it stands: its type already holds its members.
    QList<RouteKey> members;
    // Kind::Map with members: other members of the map are allowed too (a record of the service
    // handed on whole).
    bool openMembers = false;

    static RouteKey text(const QString &name, bool required = false, QStringList allowed = {});
    static RouteKey flag(const QString &name, bool required = false);
    static RouteKey number(const QString &name, bool required = false);
    static RouteKey list(const QString &name, bool required = false);
    static RouteKey bytes(const QString &name, bool required = false);
    static RouteKey any(const QString &name, bool required = false);
    static RouteKey map(const QString &name, QList<RouteKey> members = {}, bool required = false);
    // A service record handed on whole: a map, any members.
    static RouteKey record(const QString &name, bool required = false);
};

struct RouteContract {
    QList<RouteKey> keys;
    // What the page hands its opener when it closes, and on which exits; empty: nothing.
    QString result;
    bool declared = false;

    RouteContract() = default;
    RouteContract(std::initializer_list<RouteKey> keys, QString result = {});
    // A route that reads no argument: any key handed to it is a fault.
    static RouteContract none(QString result = {});

    const RouteKey *key(const QString &name) const;
    // The faults of one argument map, each naming its key; empty when the map keeps the contract.
    // An absent or null map is an empty one.
    QStringList check(const QVariant &arguments) const;
    // The least map the contract takes: every required key with an empty value of its kind (the
    // first allowed value where the key has a set).
    QVariantMap sample() const;
};
