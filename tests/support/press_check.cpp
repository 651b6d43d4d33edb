/*
 * Finds what reacts to a left press by walking the window's item tree and reading properties and
 * signal connections through the meta-object system. run() collects the pieces under a root and
 * tries up to nine points on each; pressAt() sends the mouse events with signals blocked and tells
 * which tappables were down. From that answer run() decides between a clean press, a failure,
 * another point, or one retry after scrolling. The helpers above it settle which item a handler
 * belongs to and whether it would act at all.
 */
#include "support/press_check.h"

#include <QMetaMethod>
#include <QQmlContext>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTest>
#include <memory>
#include <vector>

#include "ui/tn_key_scope.h"

namespace {
// isSignalConnected is protected; the check only reads it.
struct SignalPeek : QObject
{
    using QObject::isSignalConnected;
};

// Starts at method 0, so inherited signals are included, and compares bare names without
// parameters. One connected signal out of the list is enough.
bool connectedTo(const QObject *object, std::initializer_list<const char *> names)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Signal)
            continue;
        for (const char *name : names) {
            if (m.name() == name && static_cast<const SignalPeek *>(object)->isSignalConnected(m))
                return true;
        }
    }
    return false;
}

// These three are matched by class name because their classes are in Qt's private headers;
// inherits() also accepts types derived from them.
bool isButton(const QObject *o) { return o->inherits("QQuickAbstractButton"); }
bool isMouseArea(const QObject *o) { return o->inherits("QQuickMouseArea"); }
bool isTapHandler(const QObject *o) { return o->inherits("QQuickTapHandler"); }

// A button or a mouse area is its own item. A tap handler is not an item, so the item it is
// attached to is read from its `parent` property; a null piece gives null.
QQuickItem *itemOf(QObject *piece)
{
    if (auto *item = qobject_cast<QQuickItem *>(piece))
        return item;
    return piece ? piece->property("parent").value<QQuickItem *>() : nullptr;
}

// The shared tap: a plain item of its own that carries the handler and passes its signals on.
bool isSharedTap(const QObject *item)
{
    return item && QByteArray(item->metaObject()->className()).startsWith("TNTap_QMLTYPE");
}

// The item a piece takes presses for: a shared tap's is the item it lies in, whose other
// children (a field, a button) come before it.
QQuickItem *coveredItem(QObject *piece)
{
    QQuickItem *item = itemOf(piece);
    if (isTapHandler(piece) && isSharedTap(item) && item->parentItem())
        return item->parentItem();
    return item;
}

// Whether the piece would act on a press and release of the left button.
bool acts(const QObject *o)
{
    // A checkable button acts even with nothing connected, because a click changes its checked
    // state.
    if (isButton(o))
        return o->property("checkable").toBool()
               || connectedTo(o, {"clicked", "pressed", "released", "toggled", "doubleClicked", "pressAndHold"});
    if (isMouseArea(o))
        return connectedTo(o, {"clicked", "pressed", "released", "doubleClicked"});
    if (isTapHandler(o)) {
        QQuickItem *holder = itemOf(const_cast<QObject *>(o));
        // The handler inside a shared tap has connections merely for passing its signals on, so
        // what counts is whether somebody listens to the item around it.
        if (isSharedTap(holder))
            return connectedTo(holder, {"tapped", "pressedChanged"});
        return connectedTo(o, {"tapped", "singleTapped", "doubleTapped"});
    }
    return false;
}

// Buttons are taken to accept the left button without a look at properties. For the others it must
// be among the accepted ones: left and right together are 3, and 3 & 1 is not zero.
bool takesLeft(const QObject *o)
{
    if (isButton(o))
        return true;
    const QVariant buttons = o->property("acceptedButtons");
    return buttons.isValid() && (buttons.toInt() & Qt::LeftButton);
}
}

QString PressCheck::describe(const QObject *piece)
{
    if (!piece)
        return QStringLiteral("(gone)");
    // A shared tap is named after the piece it covers, in the file that uses it.
    const QQuickItem *item = itemOf(const_cast<QObject *>(piece));
    if (isSharedTap(item) && item->parentItem()) {
        piece = item;
        item = item->parentItem();
    }
    QString file;
    // Climbs the parents until a context with a file name turns up, since a piece may have no
    // context of its own.
    for (const QObject *o = piece; o && file.isEmpty(); o = o->parent()) {
        if (QQmlContext *context = qmlContext(o))
            file = context->baseUrl().fileName();
    }
    QString name = piece->objectName();
    if (name.isEmpty() && item && item != piece)
        name = item->objectName();
    QString where;
    if (item && item->window()) {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        where = QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    QString type = QString::fromLatin1(piece->metaObject()->className());
    // Cuts the suffix the QML engine adds: "TNTap_QMLTYPE_12" becomes "TNTap". Without the suffix
    // indexOf() gives -1, and left(-1) keeps the whole name.
    type = type.left(type.indexOf(QLatin1String("_QMLTYPE")));
    return QStringLiteral("%1 '%2' in %3%4").arg(type, name, file, where);
}

QList<QObject *> PressCheck::allTappables() const
{
    // Walks breadth first through the visual children; handlers are looked up among the QObject
    // children, as they are no items. Hidden, disabled and unconnected pieces are included on
    // purpose, because pressAt() must block them too; isTappable() does the sorting out.
    QList<QObject *> found;
    QList<QQuickItem *> queue{m_window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *next = queue.takeFirst();
        if (isButton(next) || isMouseArea(next))
            found.append(next);
        for (QObject *child : next->children()) {
            if (isTapHandler(child))
                found.append(child);
        }
        queue.append(next->childItems());
    }
    return found;
}

bool PressCheck::isTappable(QObject *object) const
{
    // The item's enabled state takes its ancestors into account, while a handler has an `enabled`
    // of its own, so both are asked.
    QQuickItem *item = itemOf(object);
    if (!item || !item->isEnabled() || !object->property("enabled").toBool())
        return false;
    if (!takesLeft(object) || !acts(object))
        return false;
    return TNKeyScope::isShown(item);
}

QList<PressCheck::Piece> PressCheck::collect(QQuickItem *root) const
{
    QList<Piece> pieces;
    for (QObject *object : allTappables()) {
        QQuickItem *item = itemOf(object);
        // The root itself counts as being under the root; isAncestorOf() alone would leave it out.
        if (root && item != root && !root->isAncestorOf(item))
            continue;
        if (isTappable(object))
            pieces.append({object, coveredItem(object)});
    }
    return pieces;
}

QList<QObject *> PressCheck::pressAt(const QPointF &scenePos, QQuickItem **grabber)
{
    const QList<QObject *> tappables = allTappables();
    std::vector<std::unique_ptr<QSignalBlocker>> held;
    QList<QPair<QPointer<QObject>, bool>> checked;
    for (QObject *o : tappables) {
        // Blocking stops the signals but not the state: `pressed` still changes and can be read,
        // and a click still toggles a checkable button. That is why the checked states are noted
        // here and put back at the end.
        held.push_back(std::make_unique<QSignalBlocker>(o));
        if (isButton(o) && o->property("checkable").toBool())
            checked.append({o, o->property("checked").toBool()});
    }
    const QPoint p = scenePos.toPoint();
    QTest::mouseMove(m_window, p);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, p);
    QList<QObject *> actors;
    // Has to be read between press and release, as `pressed` falls back with the release; the same
    // goes for the mouse grabber.
    for (QObject *o : tappables) {
        if (o->property("pressed").toBool() && acts(o) && takesLeft(o))
            actors.append(o);
    }
    if (grabber)
        *grabber = m_window->mouseGrabberItem();
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, p, 20);
    // The blockers go first, so that putting `checked` back is signalled to whatever follows that
    // property.
    held.clear();
    for (const auto &[o, was] : checked) {
        if (o && o->property("checked").toBool() != was)
            o->setProperty("checked", was);
    }
    // Far from the next point, so two presses never make a double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() / 10);
    return actors;
}

PressCheck::Result PressCheck::run(QQuickItem *root)
{
    Result result;
    const QList<Piece> pieces = collect(root);
    for (const Piece &piece : pieces) {
        // The list was collected before the first press. Earlier presses and scrolling may have
        // destroyed, hidden or disabled a piece since, so it is tested again.
        if (!piece.object || !piece.item || !isTappable(piece.object))
            continue;
        QQuickItem *item = piece.item;
        // The centre comes first, then the eight other points at 20, 50 and 80 percent, row by
        // row. For an item of 100 by 50 that is (50,25), then (20,10), (50,10), (80,10), (20,25)
        // and so on.
        QList<QPointF> points{item->mapToScene(QPointF(item->width() / 2, item->height() / 2))};
        for (qreal fy : {0.2, 0.5, 0.8})
            for (qreal fx : {0.2, 0.5, 0.8})
                if (!(fx == 0.5 && fy == 0.5))
                    points.append(item->mapToScene(QPointF(item->width() * fx, item->height() * fy)));

        QString failure;
        bool done = false;
        bool scrolled = false;
        for (int i = 0; i < points.size() && !done; ++i) {
            const QPointF point = points.at(i);
            // A point that is clipped away cannot be pressed by a user either, so it is passed
            // over and is no failure.
            if (!TNKeyScope::shownRect(item).contains(point))
                continue;
            QQuickItem *grabber = nullptr;
            const QList<QObject *> actors = pressAt(point, &grabber);
            if (actors == QList<QObject *>{piece.object.data()}) {
                ++result.pressed;
                done = true;
                failure.clear();
                break;
            }
            // The piece's own handler reacted, but not alone; no other point can make up for that.
            if (actors.contains(piece.object.data())) {
                QStringList names;
                for (QObject *a : actors)
                    names << describe(a);
                failure = QStringLiteral("one press, %1 handlers: %2").arg(actors.size()).arg(names.join(QStringLiteral(" + ")));
                break;
            }
            // Taken by a piece of its own (a button on a card): another point of the card.
            QObject *taker = actors.size() == 1 ? actors.first() : nullptr;
            // With no actor or several, the item holding the mouse tells what took the press.
            QQuickItem *takerItem = taker ? itemOf(taker) : grabber;
            if (takerItem && item->isAncestorOf(takerItem))
                continue;
            const QString by = taker ? describe(taker) : (grabber ? describe(grabber) : QStringLiteral("nothing"));
            failure = QStringLiteral("%1 pressed at %2,%3 reached %4").arg(describe(piece.object)).arg(point.x()).arg(point.y()).arg(by);
            // Something outside the piece's list lies over it: scroll the list to bring the
            // piece clear of it and press again, once.
            if (!scrolled) {
                scrolled = true;
                // Looks for the nearest list around the piece that does not also contain the
                // taker. If it contains both, scrolling would move them together, so the search
                // ends.
                for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
                    if (!p->inherits("QQuickFlickable"))
                        continue;
                    if (takerItem && p->isAncestorOf(takerItem))
                        break;
                    // The reachable range of `contentY`. With origin and margins 0, content 1000
                    // high and a view of 400, it runs from 0 to 600.
                    const qreal top = p->property("originY").toReal() - p->property("topMargin").toReal();
                    const qreal bottom = p->property("originY").toReal() + p->property("contentHeight").toReal()
                                         + p->property("bottomMargin").toReal() - p->height();
                    const qreal middle = item->mapToItem(p, QPointF(0, item->height() / 2)).y();
                    // Brings the piece's middle to the middle of the view: with `contentY` 100, a
                    // middle at 380 and a height of 400 the target is 100 + 380 - 200 = 280.
                    // Content shorter than the view gives a bottom below the top; qMax() keeps the
                    // bounds in order, and the list then stays at its top.
                    const qreal want = qBound(top, p->property("contentY").toReal() + middle - p->height() / 2, qMax(top, bottom));
                    p->setProperty("contentY", want);
                    QTest::qWait(30);
                    // The retry uses the centre alone, at its new place. Setting `i` to -1 makes
                    // the loop go on at 0, and the failure text stays unless this press succeeds.
                    points = {item->mapToScene(QPointF(item->width() / 2, item->height() / 2))};
                    i = -1;
                    break;
                }
            }
            if (i != -1)
                break;
        }
        // No failure and no press of its own means that every point tried was clipped away or went
        // to the piece's own children.
        if (!failure.isEmpty())
            result.failures << failure;
        else if (!done)
            ++result.skipped;
    }
    return result;
}
