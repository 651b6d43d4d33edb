/*
 * Decides which page piece a window-wide refresh key reaches and which pop-up a back key closes.
 * Pieces register through addRefreshTarget and are held by guarded pointers, so a destroyed one
 * needs no deregistration. refreshShown measures the registered pieces at the moment of the call
 * with isShown and shownRect, and calls the winner by method name. closeTopPopup keeps no list and
 * searches the window's object tree anew each time.
 */
#include "ui/tn_key_scope.h"

#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

TNKeyScope::TNKeyScope(QObject *parent)
    : QObject(parent)
{
}

TNKeyScope *TNKeyScope::instance()
{
    static TNKeyScope *scope = new TNKeyScope();
    return scope;
}

TNKeyScope *TNKeyScope::create(QQmlEngine *, QJSEngine *)
{
    // The engine would otherwise be free to delete the object, while instance() goes on handing
    // out the same pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void TNKeyScope::addRefreshTarget(QQuickItem *item)
{
    if (!item)
        return;
    m_refreshTargets.removeIf([](const QPointer<QQuickItem> &p) { return p.isNull(); });
    if (!m_refreshTargets.contains(item))
        m_refreshTargets.append(item);
}

bool TNKeyScope::refreshShown()
{
    QQuickItem *best = nullptr;
    qreal bestArea = 0;
    for (const QPointer<QQuickItem> &target : std::as_const(m_refreshTargets)) {
        if (!target || !isShown(target))
            continue;
        const QVariant enabled = target->property("enableRefresh");
        // A target without the property yields an invalid variant and counts as enabled.
        if (enabled.isValid() && !enabled.toBool())
            continue;
        const QRectF r = shownRect(target);
        const qreal area = r.width() * r.height();
        // On equal areas the target registered first stays, as only a larger area replaces it.
        if (area > bestArea) {
            bestArea = area;
            best = target;
        }
    }
    if (!best)
        return false;
    QMetaObject::invokeMethod(best, "requestRefresh");
    return true;
}

QRectF TNKeyScope::shownRect(const QQuickItem *item)
{
    if (!item || !item->window())
        return {};
    QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QQuickItem *content = item->window()->contentItem();
    r &= QRectF(0, 0, content->width(), content->height());
    for (const QQuickItem *p = item->parentItem(); p && !r.isEmpty(); p = p->parentItem()) {
        if (p->clip())
            r &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
    }
    return r;
}

bool TNKeyScope::isShown(const QQuickItem *item)
{
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (p->opacity() <= 0.01)
            return false;
    }
    const QRectF r = shownRect(item);
    // For a 400 wide page swiped 150 to the left the middle lies at 50 and the page counts as
    // shown; swiped 250 it lies at -50 and does not.
    const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    return !r.isEmpty() && r.contains(middle);
}

bool TNKeyScope::closeTopPopup(QQuickItem *anyItem)
{
    if (!anyItem || !anyItem->window())
        return false;
    // Popup.CloseOnEscape
    constexpr int closeOnEscape = 0x10;
    QObject *top = nullptr;
    qreal topZ = 0;
    int topOrder = -1;
    const QList<QObject *> objects = anyItem->window()->contentItem()->findChildren<QObject *>();
    for (int i = 0; i < objects.size(); ++i) {
        QObject *o = objects.at(i);
        if (!o->inherits("QQuickPopup") || !o->property("opened").toBool())
            continue;
        if (!(o->property("closePolicy").toInt() & closeOnEscape))
            continue;
        const qreal z = o->property("z").toReal();
        // At equal z the later object in the search order wins.
        if (!top || z > topZ || (z == topZ && i > topOrder)) {
            top = o;
            topZ = z;
            topOrder = i;
        }
    }
    if (!top)
        return false;
    QMetaObject::invokeMethod(top, "close");
    return true;
}
