/*
 * Checks the values passed between pages against declared shapes, and lets controllers read their
 * arguments through them. RouteContract::check() and RouteResults::check() share kindHolds() and
 * checkMap(), which gather faults as texts instead of stopping at the first bad key. The keyed
 * RouteArguments readers go through contractFor(), which takes the contract stored by remember()
 * or, failing that, the one set by setPending(); a key that a declared contract lacks reads as
 * absent. Result shapes, remembered contracts, the pending route and the strict flag are
 * function-local statics shared by the whole program and used without locking.
 */
#include "framework/route_contract.h"

#include "framework/framework_controller.h"
#include "framework/route_results.h"
#include "foundation/tn_logger.h"

#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <QVariantMap>

namespace {
// Covers an unset variant as well as one holding a nullptr. Zero and false are values, not nulls,
// so they satisfy a required key.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

// Type ids from QMetaType::User upwards belong to types registered by the program, such as its own
// structs. Their contents cannot be walked as a map here, so the checks accept them whole.
bool isRecord(const QVariant &value)
{
    return value.metaType().id() >= QMetaType::User;
}

QString kindName(RouteKey::Kind kind)
{
    switch (kind) {
    case RouteKey::Kind::Text: return QStringLiteral("text");
    case RouteKey::Kind::Flag: return QStringLiteral("flag");
    case RouteKey::Kind::Number: return QStringLiteral("number");
    case RouteKey::Kind::Map: return QStringLiteral("map");
    case RouteKey::Kind::List: return QStringLiteral("list");
    case RouteKey::Kind::Bytes: return QStringLiteral("byte string");
    case RouteKey::Kind::Any: return QStringLiteral("value");
    }
    return {};
}

// Compares the stored type and tries no conversion: the text "5" is not a Number and the integer 1
// is not a Flag. Text is the one looser kind, as it also takes numbers. A record passes as either
// Map or List.
bool kindHolds(RouteKey::Kind kind, const QVariant &value)
{
    const int type = value.metaType().id();
    const bool number = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
        || type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Float;
    switch (kind) {
    case RouteKey::Kind::Text:
        // Readers take the text form: a number is read as its digits.
        return type == QMetaType::QString || number;
    case RouteKey::Kind::Flag:
        return type == QMetaType::Bool;
    case RouteKey::Kind::Number:
        return number;
    case RouteKey::Kind::Map:
        return type == QMetaType::QVariantMap || type == QMetaType::QJsonObject || isRecord(value);
    case RouteKey::Kind::List:
        return type == QMetaType::QVariantList || type == QMetaType::QStringList || type == QMetaType::QJsonArray
            || isRecord(value);
    case RouteKey::Kind::Bytes:
        return type == QMetaType::QByteArray;
    case RouteKey::Kind::Any:
        return true;
    }
    return false;
}

// Appends to `faults` in two passes: first what the map holds, then which required keys it lacks.
// `prefix` carries the path of the enclosing keys, so member "b" of key "a" is reported as "a.b".
// With `open` set, unknown keys are let through.
void checkMap(const QList<RouteKey> &keys, bool open, const QVariantMap &map, const QString &prefix, QStringList &faults)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const RouteKey *key = nullptr;
        for (const RouteKey &k : keys)
            key = k.name == it.key() ? &k : key;
        if (!key) {
            if (!open)
                faults.append(QStringLiteral("unknown key \"%1%2\"").arg(prefix, it.key()));
            continue;
        }
        const QVariant &value = it.value();
        // A null counts as absent: no fault for an optional key, while the second pass reports a
        // required one as missing.
        if (isNull(value))
            continue;
        const QString name = prefix + key->name;
        if (!kindHolds(key->kind, value)) {
            faults.append(QStringLiteral("key \"%1\" holds a %2, not a %3")
                              .arg(name, QString::fromLatin1(value.metaType().name()), kindName(key->kind)));
            // A value of the wrong kind gets this one fault; testing its allowed values or members
            // would only add noise.
            continue;
        }
        if (!key->allowed.isEmpty() && !key->allowed.contains(value.toString()))
            faults.append(QStringLiteral("key \"%1\" holds \"%2\", not one of %3")
                              .arg(name, value.toString(), key->allowed.join(QStringLiteral(", "))));
        // Members are checked unless the key is open and names none, as record() makes it. A
        // closed map without members still goes in, and then every key inside it is a fault. Each
        // level extends the prefix with a dot.
        if (key->kind == RouteKey::Kind::Map && !isRecord(value) && (!key->members.isEmpty() || !key->openMembers))
            checkMap(key->members, key->openMembers, value.toMap(), name + QLatin1Char('.'), faults);
    }
    for (const RouteKey &key : keys) {
        if (key.required && isNull(map.value(key.name)))
            faults.append(QStringLiteral("required key \"%1%2\" is missing").arg(prefix, key.name));
    }
}

// Fills in required keys only, nested maps included, each with a value its kind accepts. Text with
// a list of allowed values takes the first of them, since another value could fail the check.
QVariantMap sampleOf(const QList<RouteKey> &keys)
{
    QVariantMap map;
    for (const RouteKey &key : keys) {
        if (!key.required)
            continue;
        QVariant value;
        switch (key.kind) {
        case RouteKey::Kind::Text: value = key.allowed.isEmpty() ? QString(QLatin1String("")) : key.allowed.first(); break;
        case RouteKey::Kind::Flag: value = false; break;
        case RouteKey::Kind::Number: value = 0; break;
        case RouteKey::Kind::List: value = QVariantList(); break;
        case RouteKey::Kind::Map: value = sampleOf(key.members); break;
        case RouteKey::Kind::Bytes: value = QByteArray(); break;
        // Any value would do except a null one, which would count as missing.
        case RouteKey::Kind::Any: value = QString(QLatin1String("")); break;
        }
        map.insert(key.name, value);
    }
    return map;
}
}

// An empty `allowed` list means no restriction on the text.
RouteKey RouteKey::text(const QString &name, bool required, QStringList allowed)
{
    return RouteKey{name, Kind::Text, required, std::move(allowed), {}, false};
}

RouteKey RouteKey::flag(const QString &name, bool required)
{
    return RouteKey{name, Kind::Flag, required, {}, {}, false};
}

RouteKey RouteKey::number(const QString &name, bool required)
{
    return RouteKey{name, Kind::Number, required, {}, {}, false};
}

RouteKey RouteKey::list(const QString &name, bool required)
{
    return RouteKey{name, Kind::List, required, {}, {}, false};
}

RouteKey RouteKey::bytes(const QString &name, bool required)
{
    return RouteKey{name, Kind::Bytes, required, {}, {}, false};
}

RouteKey RouteKey::any(const QString &name, bool required)
{
    return RouteKey{name, Kind::Any, required, {}, {}, false};
}

// The members are closed: a key in the value that is not listed here is reported as unknown.
RouteKey RouteKey::map(const QString &name, QList<RouteKey> members, bool required)
{
    return RouteKey{name, Kind::Map, required, {}, std::move(members), false};
}

// Differs from map() in its open, empty member list, so the kind is checked but the contents are
// not. It suits the program's own value types as well as free-form maps.
RouteKey RouteKey::record(const QString &name, bool required)
{
    return RouteKey{name, Kind::Map, required, {}, {}, true};
}

RouteContract::RouteContract(std::initializer_list<RouteKey> list, QString resultText)
    : keys(list)
    , result(std::move(resultText))
    , declared(true)
{
}

// Declares that the route takes no arguments. Setting `declared` is what tells it apart from a
// route without a contract: check() then reports every key it is given instead of skipping the
// check.
RouteContract RouteContract::none(QString result)
{
    RouteContract contract;
    contract.result = std::move(result);
    contract.declared = true;
    return contract;
}

// The pointer leads into `keys`, so it lasts only as long as this contract and its unchanged list.
const RouteKey *RouteContract::key(const QString &name) const
{
    for (const RouteKey &k : keys) {
        if (k.name == name)
            return &k;
    }
    return nullptr;
}

QStringList RouteContract::check(const QVariant &arguments) const
{
    QStringList faults;
    if (!declared)
        return faults;
    // Null arguments are not a fault in themselves; they are checked as an empty map, so missing
    // required keys are still reported.
    if (!isNull(arguments) && !arguments.canConvert<QVariantMap>()) {
        faults.append(QStringLiteral("the arguments are a %1, not a map").arg(QString::fromLatin1(arguments.metaType().name())));
        return faults;
    }
    checkMap(keys, false, arguments.toMap(), QString(), faults);
    return faults;
}

QVariantMap RouteContract::sample() const
{
    return sampleOf(keys);
}

namespace {
QHash<QString, RouteKey> &resultShapes()
{
    static QHash<QString, RouteKey> shapes;
    return shapes;
}

// Holds its own copy of the contract, so reads do not depend on the caller's object. The QPointer
// shows when the controller is gone, which the raw address used as the table's key cannot.
struct Remembered {
    QPointer<const QObject> controller;
    QString route;
    RouteContract contract;
};

// The contract is borrowed, not copied: it must outlive its time as the pending one, until
// setPending() is called again.
struct Pending {
    QString route;
    const RouteContract *contract = nullptr;
};

Pending &pending()
{
    static Pending value;
    return value;
}

bool &strictReading()
{
    static bool strict = false;
    return strict;
}

QHash<const QObject *, Remembered> &contractsOf()
{
    static QHash<const QObject *, Remembered> table;
    return table;
}
}

// The first shape declared for a view stays; later ones are ignored.
void RouteResults::declare(const QString &viewName, const RouteKey &shape)
{
    if (!resultShapes().contains(viewName))
        resultShapes().insert(viewName, shape);
}

// Null when the view has declared no shape. The pointer leads into the hash, so do not keep it
// across a declare(), whose insertion may move the entries.
const RouteKey *RouteResults::shape(const QString &viewName)
{
    const auto it = resultShapes().constFind(viewName);
    return it == resultShapes().constEnd() ? nullptr : &*it;
}

QStringList RouteResults::check(const RouteKey &shape, const QVariant &result)
{
    QStringList faults;
    // A page may close without a result, so null fits every shape.
    if (isNull(result))
        return faults;
    if (!kindHolds(shape.kind, result)) {
        faults.append(QStringLiteral("the result is a %1, not a %2")
                          .arg(QString::fromLatin1(result.metaType().name()), kindName(shape.kind)));
        return faults;
    }
    if (!shape.allowed.isEmpty() && !shape.allowed.contains(result.toString()))
        faults.append(QStringLiteral("the result \"%1\" is not one of %2")
                          .arg(result.toString(), shape.allowed.join(QStringLiteral(", "))));
    // Same rule as for nested arguments; a faulty member "id" is reported as "result.id".
    if (shape.kind == RouteKey::Kind::Map && !isRecord(result) && (!shape.members.isEmpty() || !shape.openMembers))
        checkMap(shape.members, shape.openMembers, result.toMap(), QStringLiteral("result."), faults);
    return faults;
}

void RouteArguments::remember(const QObject *controller, const QString &route, const RouteContract &contract)
{
    if (!controller)
        return;
    // Entries of controllers that are gone are dropped as new ones come.
    for (auto it = contractsOf().begin(); it != contractsOf().end();)
        it = it->controller ? std::next(it) : contractsOf().erase(it);
    // Must come after the sweep above: a new controller can get the address of a deleted one, and
    // the old entry would then keep it from being stored. For a living controller the first
    // contract stays.
    if (!contractsOf().contains(controller))
        contractsOf().insert(controller, Remembered{controller, route, contract});
}

// Lets a controller read its arguments before remember() has stored it. A null contract leaves
// reads unchecked.
void RouteArguments::setPending(const QString &route, const RouteContract *contract)
{
    pending() = Pending{route, contract};
}

void RouteArguments::setStrict(bool strict)
{
    strictReading() = strict;
}

namespace {
// The route and contract a controller reads through: the one it was made for, else the one being
// opened while its binding runs.
std::pair<QString, const RouteContract *> contractFor(const QObject *controller)
{
    const auto it = contractsOf().constFind(controller);
    // An entry whose controller is gone is passed over, since its address may now belong to
    // another object. The returned contract pointer leads into the table and is good only until
    // the next remember().
    if (it != contractsOf().constEnd() && it->controller)
        return {it->route, &it->contract};
    return {pending().route, pending().contract};
}

// Whether the key is one the controller's route declares; a fault of the reader otherwise.
bool declared(const QObject *controller, const QString &key)
{
    const auto [route, contract] = contractFor(controller);
    // Without a declared contract there is nothing to hold the reader to, so every key is allowed.
    if (!contract || !contract->declared || contract->key(key))
        return true;
#ifndef TALVENOR_RELEASE
    const QString message = QStringLiteral("Route %1: %2 reads the argument \"%3\", which its route does not declare")
                                .arg(route, QString::fromLatin1(controller->metaObject()->className()), key);
    // In strict mode an undeclared read ends the program; otherwise it is logged and the key reads
    // as absent. Release builds do the latter without a message.
    if (strictReading())
        qFatal("%s", qPrintable(message));
    qWarning().noquote() << message;
#endif
    return false;
}
}

QString RouteArguments::routeOf(const QObject *controller)
{
    return contractFor(controller).first;
}

// An undeclared key gives an invalid variant even when the arguments hold it, as does an object
// that is not a FrameworkController. Nulls also become invalid, so has() needs only isValid().
QVariant RouteArguments::value(const QObject *controller, const QString &key)
{
    const auto *page = qobject_cast<const FrameworkController *>(controller);
    if (!page || !declared(controller, key))
        return {};
    const QVariant value = page->arguments().value(key);
    return isNull(value) ? QVariant() : value;
}

bool RouteArguments::has(const QObject *controller, const QString &key)
{
    return value(controller, key).isValid();
}

// Unlike has(), asks the contract alone and logs nothing, so code shared by several routes can
// test a key before reading it.
bool RouteArguments::declares(const QObject *controller, const QString &key)
{
    const RouteContract *contract = contractFor(controller).second;
    return !contract || !contract->declared || contract->key(key);
}

// Looks at the raw arguments, past the contract: a map holding only a null is not empty here,
// though has() denies its key.
bool RouteArguments::isEmpty(const QObject *controller)
{
    const auto *page = qobject_cast<const FrameworkController *>(controller);
    return !page || page->arguments().isEmpty();
}

// Puts new arguments in place of the page's own once they are checked. In development builds a
// fault keeps the old arguments and returns false; in release builds it is logged and the new ones
// are set all the same.
bool RouteArguments::replace(QObject *controller, const QVariantMap &arguments)
{
    auto *page = qobject_cast<FrameworkController *>(controller);
    if (!page)
        return false;
    const auto [route, contract] = contractFor(controller);
    const QStringList faults = contract ? contract->check(arguments) : QStringList();
    if (!faults.isEmpty()) {
        const QString message = QStringLiteral("Route %1 re-read against its contract: %2")
                                    .arg(route, faults.join(QStringLiteral("; ")));
#ifndef TALVENOR_RELEASE
        qWarning().noquote() << message;
        return false;
#else
        Log::d(message);
#endif
    }
    page->setArguments(arguments);
    return true;
}

QString RouteArguments::text(const QObject *controller, const QString &key)
{
    const QVariant v = value(controller, key);
    // Whole numbers that arrive as floating point, as from JSON or QML, are written as plain
    // digits: 42.0 gives "42", where the default form may use an exponent for large values. 1.5
    // differs from its truncated 1 and falls through to toString().
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double number = v.toDouble();
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
    }
    return v.toString();
}

// Absent, null and undeclared keys all read as false; where absence matters, ask has() first.
bool RouteArguments::flag(const QObject *controller, const QString &key)
{
    return value(controller, key).toBool();
}

QVariantMap RouteArguments::map(const QObject *controller, const QString &key)
{
    return value(controller, key).toMap();
}

// An absent key gives an empty list, so callers can loop over the result without a test.
QVariantList RouteArguments::list(const QObject *controller, const QString &key)
{
    return value(controller, key).toList();
}
