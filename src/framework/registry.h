#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <typeinfo>

// The dependency registry of the screen framework: single instances by type (and an optional
// tag). The first registration of a key wins, except that a route's own controller hides the
// one of an earlier route of the same kind while it is open. Lazy registrations create their instance on first
// find. Each registration remembers the route instance that made it, so closing that route
// deletes what it created and nothing else.
class Registry
{
public:
    using Factory = std::function<QObject *()>;

    static Registry &instance();

    // Route instance that registrations made now belong to (0 = the application, never removed).
    quint64 currentOwner() const { return m_owner; }
    void setCurrentOwner(quint64 owner) { m_owner = owner; }

    bool putObject(const QString &key, QObject *object, quint64 owner);
    bool lazyPutObject(const QString &key, Factory factory, quint64 owner);
    // A route's own controller: registered like lazyPutObject, except that a registration of
    // the same key made by another route (a page of the same kind lower in the stack) is hidden
    // until this route closes, so every page gets its own instance and find() gives the newest.
    bool lazyPutOwnObject(const QString &key, Factory factory, quint64 owner);
    QObject *findObject(const QString &key);
    bool isRegisteredKey(const QString &key) const;
    bool removeKey(const QString &key);
    // Deletes every instance whose registration the given route instance made.
    void removeOwnedBy(quint64 owner);
    // Unregisters and closes what the route instance registered, handing the objects to the caller
    // to delete once nothing shows them any more.
    QList<QPointer<QObject>> takeOwnedBy(quint64 owner);
    void clear();
    QStringList keys() const;

    template <typename T>
    static QString keyOf(const QString &tag = {})
    {
        return QString::fromLatin1(T::staticMetaObject.className()) + (tag.isEmpty() ? QString() : QLatin1Char('#') + tag);
    }
    template <typename T>
    T *put(T *object, const QString &tag = {})
    {
        putObject(keyOf<T>(tag), object, m_owner);
        return find<T>(tag);
    }
    template <typename T>
    bool lazyPut(std::function<T *()> factory, const QString &tag = {})
    {
        return lazyPutObject(keyOf<T>(tag), [factory] { return static_cast<QObject *>(factory()); }, m_owner);
    }
    template <typename T>
    bool lazyPut(const QString &tag = {})
    {
        return lazyPutObject(keyOf<T>(tag), [] { return static_cast<QObject *>(new T()); }, m_owner);
    }
    template <typename T>
    bool lazyPutOwn(const QString &tag = {})
    {
        return lazyPutOwnObject(keyOf<T>(tag), [] { return static_cast<QObject *>(new T()); }, m_owner);
    }
    template <typename T>
    T *find(const QString &tag = {})
    {
        return qobject_cast<T *>(findObject(keyOf<T>(tag)));
    }
    // Finds the instance, registering a new one (owned by the application) when none exists.
    template <typename T>
    T *findOrPut(const QString &tag = {})
    {
        if (!isRegisteredKey(keyOf<T>(tag)))
            putObject(keyOf<T>(tag), new T(), 0);
        return find<T>(tag);
    }
    template <typename T>
    bool isRegistered(const QString &tag = {}) const
    {
        return isRegisteredKey(keyOf<T>(tag));
    }
    template <typename T>
    bool remove(const QString &tag = {})
    {
        return removeKey(keyOf<T>(tag));
    }

private:
    struct Entry {
        QPointer<QObject> object;
        Factory factory;
        quint64 owner = 0;
        bool created = false;
    };
    void restoreShadowed(const QString &key);

    QHash<QString, Entry> m_entries;
    // Registrations hidden by a newer route's own controller of the same key, oldest first.
    QHash<QString, QList<Entry>> m_shadowed;
    QStringList m_order;
    quint64 m_owner = 0;
};
