#pragma once

// What the road tests of chat pages read off the window: whether a message cell shows a text, and
// screenshots on request.

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>
#include <QtGlobal>

#include "support/road_window.h"

namespace ChatRoad {

// Whether a shown message cell of the window shows exactly `value`.
inline bool cellShows(const RoadWindow &road, const QString &value)
{
    const QList<QQuickItem *> cells = road.all();
    for (QQuickItem *c : cells) {
        if (c->objectName().startsWith(QLatin1String("messageText_")) && c->isVisible() && c->property("text").toString() == value)
            return true;
    }
    return false;
}

// The cell of a message list's row, once shown, and the boxes it draws itself (in its own
// coordinates): its bubble and its avatar, for a tap, a right click or a long press on them.
inline QQuickItem *cell(const RoadWindow &road, int row)
{
    const QString name = QStringLiteral("messageCell_%1").arg(row);
    QTest::qWaitFor([&] { return road.item(name) != nullptr; }, 5000);
    return road.item(name);
}
inline QRectF bubbleOf(QQuickItem *cell)
{
    return cell ? cell->property("bubble").toRectF() : QRectF();
}
inline QRectF avatarOf(QQuickItem *cell)
{
    return cell ? cell->property("avatarBox").toRectF() : QRectF();
}

// With TALVENOR_ROAD_SHOTS set, the window as it stands goes to that folder as `name`.png.
inline void shot(const RoadWindow &road, const QString &name)
{
    const QString folder = qEnvironmentVariable("TALVENOR_ROAD_SHOTS");
    if (!folder.isEmpty() && road.window()) {
        road.settle();
        road.window()->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace ChatRoad
