/*
 * Keeps registered instances by key, each either given ready-made or made by its factory on the
 * first find. m_entries holds the registration now found under a key, m_shadowed those hidden
 * below it, and m_order the visible keys in registration order, which removal walks backwards.
 * Framework controllers are started once stored and closed once unregistered. Since start(),
 * close() and factories may call back into the registry, findObject() looks its entry up again
 * after such calls, and entries leave the tables before their object is closed.
 */
#include "framework/registry.h"

#include "framework/framework_controller.h"

#include <iterator>
#include <utility>

Registry &Registry::instance()
{
    static Registry registry;
    return registry;
}

static void startInstance(QObject *object)
{
    if (auto *controller = qobject_cast<FrameworkController *>(object))
        controller->start();
}

bool Registry::putObject(const QString &key, QObject *object, quint64 owner)
{
    if (!object)
        return false;
    if (m_entries.contains(key)) {
        // The first registration wins; an unowned newcomer is discarded.
        if (!object->parent() && m_entries.value(key).object != object)
            object->deleteLater();
        return false;
    }
    Entry entry;
    entry.object = object;
    entry.owner = owner;
    entry.created = true;
    // Stored before start() runs, so a controller that looks up its own key there finds itself.
    m_entries.insert(key, entry);
    m_order.append(key);
    startInstance(object);
    return true;
}

// With page 3's entry visible, page 5 registering the same key moves that entry to m_shadowed and
// takes its place; removing 5's entry brings 3's back through restoreShadowed(). A false return
// leaves the tables unchanged.
bool Registry::lazyPutOwnObject(const QString &key, Factory factory, quint64 owner)
{
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        // Only a route's own controller hides another route's: what the application or this
        // same route registered stays the one found.
        if (owner == 0 || it->owner == 0 || it->owner == owner)
            return false;
        m_shadowed[key].append(*it);
        m_entries.erase(it);
        m_order.removeAll(key);
    }
    return lazyPutObject(key, std::move(factory), owner);
}

// Brings back the newest hidden registration unless the key is taken. The key goes to the end of
// m_order, so it then counts as the last registered when closing.
void Registry::restoreShadowed(const QString &key)
{
    auto it = m_shadowed.find(key);
    if (it == m_shadowed.end() || m_entries.contains(key))
        return;
    Entry entry = it->takeLast();
    if (it->isEmpty())
        m_shadowed.erase(it);
    m_entries.insert(key, entry);
    m_order.append(key);
}

bool Registry::lazyPutObject(const QString &key, Factory factory, quint64 owner)
{
    if (m_entries.contains(key))
        return false;
    Entry entry;
    entry.factory = std::move(factory);
    entry.owner = owner;
    m_entries.insert(key, entry);
    m_order.append(key);
    return true;
}

QObject *Registry::findObject(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    if (!it->created) {
        // Set before the factory runs, so a factory that looks up its own key gets null instead of
        // recursing without end. It stays set when the factory yields null, so later finds do not
        // retry it.
        it->created = true;
        QObject *object = it->factory ? it->factory() : nullptr;
        it = m_entries.find(key); // the factory may register others
        // The factory's run removed this registration, so no entry is left to hold the new object.
        if (it == m_entries.end()) {
            delete object;
            return nullptr;
        }
        it->object = object;
        startInstance(object);
        it = m_entries.find(key);
        if (it == m_entries.end())
            return nullptr;
    }
    return it->object.data();
}

bool Registry::isRegisteredKey(const QString &key) const
{
    return m_entries.contains(key);
}

// The QPointer turns null if close() deletes the object, so callers test the returned pointer
// before deleting or handing it on.
static QPointer<QObject> closeInstance(QPointer<QObject> object)
{
    if (object) {
        if (auto *controller = qobject_cast<FrameworkController *>(object.data()))
            controller->close();
    }
    return object;
}

bool Registry::removeKey(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    QPointer<QObject> object = it->object;
    // The entry goes, and a hidden one returns, before close() runs, so a lookup from there does
    // not find the instance being closed. A lazy entry not yet created has nothing to close but
    // still counts as removed.
    m_entries.erase(it);
    m_order.removeAll(key);
    restoreShadowed(key);
    object = closeInstance(object);
    if (object)
        object->deleteLater();
    return true;
}

QList<QPointer<QObject>> Registry::takeOwnedBy(quint64 owner)
{
    QList<QPointer<QObject>> taken;
    if (owner == 0)
        return taken;
    QStringList doomed;
    for (const QString &key : std::as_const(m_order)) {
        if (m_entries.value(key).owner == owner)
            doomed.append(key);
    }
    for (auto it = doomed.crbegin(); it != doomed.crend(); ++it) {
        auto entry = m_entries.find(*it);
        // Closing one controller may already have removed this key.
        if (entry == m_entries.end())
            continue;
        QPointer<QObject> object = entry->object;
        m_entries.erase(entry);
        m_order.removeAll(*it);
        restoreShadowed(*it);
        object = closeInstance(object);
        if (object)
            taken.append(object);
    }
    // A route closed while a newer route of the same kind hid its controller.
    for (auto shadow = m_shadowed.begin(); shadow != m_shadowed.end();) {
        // Counts down so that takeAt() does not shift entries still to be visited.
        for (qsizetype i = shadow->size() - 1; i >= 0; --i) {
            if (shadow->at(i).owner != owner)
                continue;
            QPointer<QObject> object = closeInstance(shadow->takeAt(i).object);
            if (object)
                taken.append(object);
        }
        shadow = shadow->isEmpty() ? m_shadowed.erase(shadow) : std::next(shadow);
    }
    return taken;
}

void Registry::removeOwnedBy(quint64 owner)
{
    if (owner == 0)
        return;
    QStringList doomed;
    for (const QString &key : std::as_const(m_order)) {
        if (m_entries.value(key).owner == owner)
            doomed.append(key);
    }
    // Close in reverse registration order, like a stack unwinding.
    for (auto it = doomed.crbegin(); it != doomed.crend(); ++it)
        removeKey(*it);
}

void Registry::clear()
{
    // Hidden registrations go first, so none comes back while the visible ones are removed.
    const auto shadowed = std::exchange(m_shadowed, {});
    for (const QList<Entry> &list : shadowed) {
        for (const Entry &entry : list) {
            QPointer<QObject> object = closeInstance(entry.object);
            if (object)
                object->deleteLater();
        }
    }
    // A copy, because removeKey() edits m_order during the walk.
    const QStringList all = m_order;
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        removeKey(*it);
}

QStringList Registry::keys() const
{
    return m_order;
}
