#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "framework/route.h"
#include "framework/tn_lifetime.h"

class QQmlEngine;
class QJSEngine;

// The route stack. Opens routes by name through the route table, runs their bindings, hands the
// view its controller, returns a page's result to its opener and disposes of what a route
// registered when it closes. The QML stack view in the root window follows its signals; without
// a window (in tests) the stack is kept all the same.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY stackChanged)
    Q_PROPERTY(QStringList routeStack READ routeStack NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
public:
    using ResultHandler = std::function<void(const QVariant &)>;

    static Navigator *instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    // The route table the navigator opens names from; set once at start.
    void setRoutes(QList<RouteEntry> routes);
    const QList<RouteEntry> &routes() const { return m_routes; }
    // First entry whose name matches; null when there is none.
    const RouteEntry *findRoute(const QString &name) const;

    // Opens a route by name. Returns the page's id, or 0 when no route has that name, or (in
    // development builds) when the arguments break the route's contract.
    quint64 toNamed(const QString &name, const QVariant &arguments = {}, ResultHandler onResult = {},
                    QObject *context = nullptr);
    // Pushes a page object that is not in the table (its view and controller given directly).
    quint64 pushPage(const QString &name, const QString &viewUrl, QObject *controller,
                     const QVariant &arguments = {}, ResultHandler onResult = {}, QObject *context = nullptr,
                     RouteTransition transition = RouteTransition::Default);
    // Replaces the top page by a named route.
    quint64 offNamed(const QString &name, const QVariant &arguments = {});
    // Closes the top page, handing `result` to its opener.
    Q_INVOKABLE bool back(const QVariant &result = {});
    // Closes pages until the named one is on top.
    Q_INVOKABLE void until(const QString &name);
    // Closes every page above the first one.
    Q_INVOKABLE void untilFirst();
    // The user's back key (Esc, Alt+Left, a back button of the system): closes what is drawn
    // over the pages first; then the top page's controller may take it over through an invokable
    // `bool systemBack()` (true: handled or refused); otherwise the top page closes.
    Q_INVOKABLE bool systemBack();
    // Closes every page below the topmost page of that name.
    Q_INVOKABLE void removeAllBelow(const QString &name);
    // Opens the first route and shows nothing else below it.
    void offAllNamed(const QString &name, const QVariant &arguments = {});

    Q_INVOKABLE QVariant open(const QString &name, const QVariant &arguments = {});
    Q_INVOKABLE bool isOpen(const QString &name) const;
    // The id of the topmost open page of that name; 0 when none is open.
    quint64 topmostPageId(const QString &name) const;

    QString currentRoute() const;
    QStringList routeStack() const;
    int depth() const { return int(m_stack.size()); }
    QObject *controllerOf(quint64 pageId) const;
    QVariant argumentsOf(quint64 pageId) const;
    quint64 topPageId() const;

    // The QML side reports that a page's view is attached, and later that it was destroyed;
    // controllers of closed pages are deleted once their view is gone.
    Q_INVOKABLE void viewAttached(quint64 pageId);
    Q_INVOKABLE void viewDestroyed(quint64 pageId);
    void setViewHost(bool attached) { m_viewHost = attached; }

    // Drops every page (tests).
    void reset();
    bool hasPage(quint64 pageId) const;
    // What is drawn over the pages (a dialog, a bottom sheet) is closed by a back first: the
    // interceptor answers true when it closed something.
    void setBackInterceptor(std::function<bool()> interceptor) { m_backInterceptor = std::move(interceptor); }

signals:
    void stackChanged();
    // For the stack view: show a page.
    void pagePushed(quint64 pageId, const QString &viewUrl, QObject *controller, const QString &routeName,
                    const QVariant &arguments, int transition, int curve, int durationMs, bool replace);
    // Development builds: an open that broke its route's contract was refused (route, the route
    // on top that opened it, the faults).
    void openRefused(const QString &routeName, const QString &opener, const QStringList &faults);
    // For the stack view: remove the given pages (top first).
    void pagesRemoved(const QList<quint64> &pageIds, bool animateTop);
    // A page's route has closed (before its controller is disposed of).
    void pageClosed(quint64 pageId);

private:
    struct Page {
        quint64 id = 0;
        QString name;
        QString viewUrl;
        QVariant arguments;
        QPointer<QObject> controller;
        ResultHandler onResult;
        // The opener hears the result only while it lives and its own page is open.
        TNLifetime resultLife;
        RouteTransition transition = RouteTransition::Default;
        RouteCurve curve = RouteCurve::Linear;
        int durationMs = 300;
    };
    explicit Navigator(QObject *parent = nullptr);
    quint64 pushEntry(const RouteEntry &entry, const QVariant &arguments, ResultHandler onResult,
                      QObject *context, bool replace);
    void closePage(const Page &page, const QVariant &result, bool deliver);
    void disposeOwned(quint64 pageId);

    QList<RouteEntry> m_routes;
    QHash<QString, int> m_index;
    QList<Page> m_stack;
    QHash<quint64, QList<QPointer<QObject>>> m_graveyard;
    QSet<quint64> m_liveViews;
    quint64 m_nextId = 1;
    bool m_viewHost = false;
    std::function<bool()> m_backInterceptor;
};
