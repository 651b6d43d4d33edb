/*
 * Keeps the stack of open pages and drives each from opening to disposal. Opening looks up the
 * route, checks its arguments, runs its binding under the new page's id, then pushes the page and
 * announces it by signal. Closing takes pages off the stack first, announces that, then releases
 * their objects and may hand a result to the opener. Objects whose view is still alive are parked
 * until that view is destroyed. An id of 0 means that no page was opened or found.
 */
#include "framework/navigator.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QTimer>

#include "framework/framework_controller.h"
#include "framework/route_results.h"
#include "framework/tn_lifetime.h"
#include "foundation/tn_logger.h"

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{
}

Navigator *Navigator::instance()
{
    static Navigator *navigator = new Navigator();
    return navigator;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

// The index holds positions in m_routes, so both change together. Pointers from findRoute point
// into that list and must not be kept across this call; open pages hold their own copies of what
// they need.
void Navigator::setRoutes(QList<RouteEntry> routes)
{
    m_routes = std::move(routes);
    m_index.clear();
    for (int i = 0; i < m_routes.size(); ++i) {
        // First registration wins.
        if (!m_index.contains(m_routes.at(i).name))
            m_index.insert(m_routes.at(i).name, i);
    }
}

const RouteEntry *Navigator::findRoute(const QString &name) const
{
    const auto it = m_index.constFind(name);
    return it == m_index.constEnd() ? nullptr : &m_routes.at(*it);
}

quint64 Navigator::toNamed(const QString &name, const QVariant &arguments, ResultHandler onResult, QObject *context)
{
    const RouteEntry *entry = findRoute(name);
    if (!entry) {
        Log::d(QStringLiteral("No route named %1").arg(name));
        return 0;
    }
    return pushEntry(*entry, arguments, std::move(onResult), context, false);
}

QVariant Navigator::open(const QString &name, const QVariant &arguments)
{
    return QVariant::fromValue(toNamed(name, arguments));
}

// The page that is replaced closes without delivering a result, so its opener's handler is not
// called.
quint64 Navigator::offNamed(const QString &name, const QVariant &arguments)
{
    const RouteEntry *entry = findRoute(name);
    if (!entry)
        return 0;
    return pushEntry(*entry, arguments, {}, nullptr, true);
}

quint64 Navigator::pushEntry(const RouteEntry &entry, const QVariant &arguments, ResultHandler onResult,
                             QObject *context, bool replace)
{
    // Checked before anything is touched, so a refused open leaves the stack and the registry as
    // they were. In a release build the faults are only logged and the page still opens.
    if (entry.contract.declared) {
        const QStringList faults = entry.contract.check(arguments);
        if (!faults.isEmpty()) {
            const QString opener = m_stack.isEmpty() ? QStringLiteral("the start") : m_stack.constLast().name;
            const QString message = QStringLiteral("Route %1 opened from %2 against its contract: %3")
                                        .arg(entry.name, opener, faults.join(QStringLiteral("; ")));
#ifndef TALVENOR_RELEASE
            // Development builds and tests refuse the open, so the opener is mended, not the page
            // left to guess.
            qWarning().noquote() << message;
            emit openRefused(entry.name, opener, faults);
            return 0;
#else
            Log::d(message);
#endif
        }
    }
    Page page;
    page.id = m_nextId++;
    page.name = entry.name;
    page.viewUrl = entry.viewUrl;
    page.arguments = arguments;
    page.onResult = std::move(onResult);
    page.resultLife = TNLifetime(context);
    page.transition = entry.transition;
    page.curve = entry.curve;
    page.durationMs = entry.durationMs;

    Registry &registry = Registry::instance();
    const quint64 previousOwner = registry.currentOwner();
    // What the binding registers under the current owner belongs to this page, and disposeOwned
    // later collects it by the same id. The previous owner is put back afterwards.
    registry.setCurrentOwner(page.id);
    FrameworkController::setPendingArguments(arguments);
    RouteArguments::setPending(entry.name, &entry.contract);
    // Dependencies come first, so the controller's factory can find what they registered.
    if (entry.binding.dependencies)
        entry.binding.dependencies();
    if (entry.binding.controller)
        page.controller = entry.binding.controller();
    // Cleared so that a controller started later, outside this open, does not pick up these
    // arguments. The pending contract is a plain pointer into the entry and must not outlive this
    // call.
    FrameworkController::setPendingArguments({});
    RouteArguments::setPending(QString(), nullptr);
    RouteArguments::remember(page.controller.data(), entry.name, entry.contract);
    registry.setCurrentOwner(previousOwner);

    // Replacing turns [A, B] into [A, C] before any signal goes out. B is closed only after
    // pagePushed, and no pagesRemoved is sent for it: the last argument of pagePushed tells
    // listeners about the swap.
    QList<Page> replaced;
    if (replace && !m_stack.isEmpty())
        replaced.append(m_stack.takeLast());
    m_stack.append(page);
    emit pagePushed(page.id, page.viewUrl, page.controller.data(), page.name, page.arguments,
                    int(page.transition), int(page.curve), page.durationMs, replace);
    for (const Page &old : std::as_const(replaced))
        closePage(old, {}, false);
    emit stackChanged();
    return page.id;
}

// Wraps a ready-made controller in a temporary route entry. The controller is registered under its
// class name and owned by the new page, so it is deleted after the page closes; the caller must
// not delete it or keep a bare pointer. With a null controller, nothing is registered and the page
// opens without one.
quint64 Navigator::pushPage(const QString &name, const QString &viewUrl, QObject *controller, const QVariant &arguments,
                            ResultHandler onResult, QObject *context, RouteTransition transition)
{
    RouteEntry entry;
    entry.name = name;
    entry.viewUrl = viewUrl;
    entry.transition = transition;
    QPointer<QObject> guarded = controller;
    entry.binding.dependencies = [guarded] {
        if (!guarded)
            return;
        Registry &registry = Registry::instance();
        const QString key = QString::fromLatin1(guarded->metaObject()->className());
        registry.putObject(key, guarded.data(), registry.currentOwner());
    };
    entry.binding.controller = [guarded] { return guarded.data(); };
    return pushEntry(entry, arguments, std::move(onResult), context, false);
}

// True means the request was dealt with, by the interceptor or by closing a page. The last page is
// never closed here; false leaves that case to the caller.
bool Navigator::back(const QVariant &result)
{
    if (m_backInterceptor && m_backInterceptor())
        return true;
    if (m_stack.size() <= 1)
        return false;
    // The page leaves the stack before any signal or handler runs, so code they call already sees
    // the page below as the current one.
    const Page page = m_stack.takeLast();
    emit pagesRemoved({page.id}, true);
    closePage(page, result, true);
    emit stackChanged();
    return true;
}

// With [A, B, C, D], until("B") closes D, then C. The first page always stays, so a name that is
// not open leads back to it. Openers of the closed pages get an empty result.
void Navigator::until(const QString &name)
{
    QList<quint64> removed;
    QList<Page> closed;
    while (m_stack.size() > 1 && m_stack.constLast().name != name) {
        closed.append(m_stack.takeLast());
        removed.append(closed.constLast().id);
    }
    if (removed.isEmpty())
        return;
    emit pagesRemoved(removed, true);
    for (const Page &page : std::as_const(closed))
        closePage(page, {}, true);
    emit stackChanged();
}

void Navigator::untilFirst()
{
    QList<quint64> removed;
    QList<Page> closed;
    while (m_stack.size() > 1) {
        closed.append(m_stack.takeLast());
        removed.append(closed.constLast().id);
    }
    if (removed.isEmpty())
        return;
    emit pagesRemoved(removed, true);
    for (const Page &page : std::as_const(closed))
        closePage(page, {}, true);
    emit stackChanged();
}

// Asks the interceptor, then the top page's controller, then falls through to back(). As back()
// asks the interceptor again, one that declines is asked twice for a single press.
bool Navigator::systemBack()
{
    if (m_backInterceptor && m_backInterceptor())
        return true;
    if (m_stack.isEmpty())
        return false;
    if (QObject *controller = m_stack.constLast().controller.data()) {
        // Found by its exact signature, so a controller takes part only with an invokable or slot
        // systemBack() without parameters that returns bool. The lookup spares other controllers a
        // failed call, and the direct connection makes the answer available at once.
        if (controller->metaObject()->indexOfMethod("systemBack()") >= 0) {
            bool handled = false;
            QMetaObject::invokeMethod(controller, "systemBack", Qt::DirectConnection, Q_RETURN_ARG(bool, handled));
            if (handled)
                return true;
        }
    }
    return back();
}

// Works from the topmost page of that name. With [A, B, C, B, D] and "B", top is 3: C, B and A
// close in that order and [B, D] remains. At 0 nothing lies below, and at -1 the name is not open.
// No results are delivered.
void Navigator::removeAllBelow(const QString &name)
{
    int top = -1;
    for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
        if (m_stack.at(i).name == name) {
            top = i;
            break;
        }
    }
    if (top <= 0)
        return;
    QList<Page> closed = m_stack.mid(0, top);
    m_stack = m_stack.mid(top);
    QList<quint64> removed;
    for (auto it = closed.crbegin(); it != closed.crend(); ++it)
        removed.append(it->id);
    emit pagesRemoved(removed, false);
    for (auto it = closed.crbegin(); it != closed.crend(); ++it)
        closePage(*it, {}, false);
    emit stackChanged();
}

// Pushes first and clears afterwards, so the stack is not empty in between.
void Navigator::offAllNamed(const QString &name, const QVariant &arguments)
{
    toNamed(name, arguments);
    removeAllBelow(name);
}

// Expects a page that is already off the stack. Its objects are released before the handler runs,
// but deleteLater lets them live until control is back in the event loop.
void Navigator::closePage(const Page &page, const QVariant &result, bool deliver)
{
    emit pageClosed(page.id);
    disposeOwned(page.id);
    if (!deliver)
        return;
    // A result is held to the shape its route declares, whether or not the opener listens: a
    // route whose contract names no result hands back nothing. Pages pushed as objects, and
    // routes without a contract, have nothing to hold it to and are taken as they are.
    const RouteEntry *entry = findRoute(page.name);
    QStringList faults;
    // Comparing the view URL tells a page of this route from a pushed object that merely shares
    // its name. An invalid or null result is a plain back and is not checked.
    if (entry && entry->viewUrl == page.viewUrl && entry->contract.declared && result.isValid() && !result.isNull()) {
        if (const RouteKey *shape = RouteResults::shape(entry->view))
            faults = RouteResults::check(*shape, result);
        else
            faults.append(QStringLiteral("it declares no result, yet hands back a %1")
                              .arg(QString::fromLatin1(result.metaType().name())));
    }
    // A faulty result is replaced by an empty one in development builds; a release build logs it
    // and passes it on unchanged.
    QVariant delivered = result;
    if (!faults.isEmpty()) {
        const QString message = QStringLiteral("Route %1 closed with a result against its contract: %2")
                                    .arg(page.name, faults.join(QStringLiteral("; ")));
#ifndef TALVENOR_RELEASE
        // The opener hears a plain back, not a value it would misread.
        qWarning().noquote() << message;
        delivered = QVariant();
#else
        Log::d(message);
#endif
    }
    if (page.onResult && page.resultLife.isLive())
        page.onResult(delivered);
}

void Navigator::disposeOwned(quint64 pageId)
{
    QList<QPointer<QObject>> owned = Registry::instance().takeOwnedBy(pageId);
    // A view still on screen, perhaps in its closing transition, may have bindings to these
    // objects, so they are parked under the page id instead of being deleted. This needs both a
    // view host and an earlier viewAttached for the page.
    if (m_viewHost && m_liveViews.contains(pageId)) {
        m_graveyard[pageId].append(owned);
        return;
    }
    for (const QPointer<QObject> &object : std::as_const(owned)) {
        if (object)
            object->deleteLater();
    }
}

void Navigator::viewAttached(quint64 pageId)
{
    m_liveViews.insert(pageId);
}

// Deletes what disposeOwned parked. If the view goes while its page is still open, nothing is
// parked yet, and the objects are deleted directly when the page closes.
void Navigator::viewDestroyed(quint64 pageId)
{
    m_liveViews.remove(pageId);
    const QList<QPointer<QObject>> owned = m_graveyard.take(pageId);
    for (const QPointer<QObject> &object : owned) {
        if (object)
            object->deleteLater();
    }
}

// Searches from the top because the same route can be open more than once.
quint64 Navigator::topmostPageId(const QString &name) const
{
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i)
        if (m_stack[i].name == name)
            return m_stack[i].id;
    return 0;
}

bool Navigator::isOpen(const QString &name) const
{
    for (const Page &page : m_stack) {
        if (page.name == name)
            return true;
    }
    return false;
}

bool Navigator::hasPage(quint64 pageId) const
{
    for (const Page &page : m_stack) {
        if (page.id == pageId)
            return true;
    }
    return false;
}

QString Navigator::currentRoute() const
{
    return m_stack.isEmpty() ? QString() : m_stack.constLast().name;
}

QStringList Navigator::routeStack() const
{
    QStringList names;
    for (const Page &page : m_stack)
        names.append(page.name);
    return names;
}

// Null means either that the page is not open or that its controller is missing or already
// deleted; hasPage tells the two apart.
QObject *Navigator::controllerOf(quint64 pageId) const
{
    for (const Page &page : m_stack) {
        if (page.id == pageId)
            return page.controller.data();
    }
    return nullptr;
}

QVariant Navigator::argumentsOf(quint64 pageId) const
{
    for (const Page &page : m_stack) {
        if (page.id == pageId)
            return page.arguments;
    }
    return {};
}

quint64 Navigator::topPageId() const
{
    return m_stack.isEmpty() ? 0 : m_stack.constLast().id;
}

// Closes every page, the first one included, from the top down and without results. Routes and the
// id counter stay, so ids of earlier pages are not used again. stackChanged is sent even if the
// stack was empty.
void Navigator::reset()
{
    QList<quint64> removed;
    const QList<Page> closed = m_stack;
    m_stack.clear();
    for (auto it = closed.crbegin(); it != closed.crend(); ++it)
        removed.append(it->id);
    if (!removed.isEmpty())
        emit pagesRemoved(removed, false);
    for (auto it = closed.crbegin(); it != closed.crend(); ++it)
        closePage(*it, {}, false);
    emit stackChanged();
}
