#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The header that is `visibleExtent` high at rest and grows while the list is pulled beyond its
// top. The list reports its scroll offset (negative while pulled) and whether the user drags;
// the header answers the height to build with, how far above the list's top it is drawn, and the
// drag direction.
class TNFlexibleHeaderLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double visibleExtent READ visibleExtent WRITE setVisibleExtent NOTIFY layoutChanged)
    Q_PROPERTY(double height READ height NOTIFY layoutChanged)
    Q_PROPERTY(double paintOrigin READ paintOrigin NOTIFY layoutChanged)
    Q_PROPERTY(int direction READ direction NOTIFY layoutChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY layoutChanged)
public:
    enum Direction { Idle = 0, Forward = 1, Reverse = 2 };
    Q_ENUM(Direction)
    explicit TNFlexibleHeaderLayout(QObject *parent = nullptr);

    double visibleExtent() const { return m_visibleExtent; }
    void setVisibleExtent(double extent);
    double height() const { return m_height; }
    double paintOrigin() const { return m_paintOrigin; }
    int direction() const { return m_direction; }
    bool visible() const { return m_visible; }
    // Child layouts made so far (the header lays out an off-screen child once).
    int childLayouts() const { return m_childLayouts; }

    // One layout pass: the list's scroll offset (negative beyond its top), the room left to paint
    // and whether the user is scrolling.
    Q_INVOKABLE void layout(double scrollOffset, double remainingPaintExtent, bool userScrolling);

signals:
    void layoutChanged();

private:
    double m_visibleExtent = 250;
    double m_lastOverScroll = 0;
    double m_lastScrollOffset = 0;
    bool m_reported = false;
    int m_direction = Idle;
    double m_height = 250;
    double m_paintOrigin = 0;
    bool m_visible = true;
    int m_childLayouts = 0;
};
