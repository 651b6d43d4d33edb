#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <QQuickItem>

// Keys that many pages answer (F5 and Ctrl+R refresh) are bound once for the window; the key goes
// to the one page piece the user sees. A piece that answers registers itself; it has an invokable
// requestRefresh() and may have a bool enableRefresh.
class TNKeyScope : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static TNKeyScope *instance();
    static TNKeyScope *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void addRefreshTarget(QQuickItem *item);
    // Refreshes the shown target with the largest visible area; false when none is shown.
    Q_INVOKABLE bool refreshShown();

    // True when the item is visible, not transparent, and the middle of it lies inside the window
    // and inside every clipping item above it (a page of a swiped pager that is off screen is not
    // shown).
    Q_INVOKABLE static bool isShown(const QQuickItem *item);
    // Closes the topmost open pop-up of the item's window (a menu, a picker) that closes on
    // Escape; false when none is open. The back key asks this before dialogs, sheets and pages.
    Q_INVOKABLE static bool closeTopPopup(QQuickItem *anyItem);
    // The part of the item inside the window and its clipping ancestors, in scene coordinates.
    static QRectF shownRect(const QQuickItem *item);

private:
    explicit TNKeyScope(QObject *parent = nullptr);
    QList<QPointer<QQuickItem>> m_refreshTargets;
};
