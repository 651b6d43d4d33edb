#include "ui/tn_flexible_header.h"

#include <algorithm>

TNFlexibleHeaderLayout::TNFlexibleHeaderLayout(QObject *parent)
    : QObject(parent)
{
}

void TNFlexibleHeaderLayout::setVisibleExtent(double extent)
{
    if (qFuzzyCompare(m_visibleExtent, extent))
        return;
    m_visibleExtent = extent;
    m_lastOverScroll = 0;
    m_reported = false;
    emit layoutChanged();
}

void TNFlexibleHeaderLayout::layout(double scrollOffset, double remainingPaintExtent, bool userScrolling)
{
    // A list pulled beyond its top reports a negative offset: that is the overlap.
    const double s = std::max(0.0, scrollOffset);
    if (s > m_visibleExtent) {
        // Scrolled out of view: the child is laid out once with no height until it comes back.
        if (!m_reported) {
            m_reported = true;
            ++m_childLayouts;
            m_height = 0;
        }
        m_visible = false;
        m_paintOrigin = 0;
        emit layoutChanged();
        return;
    }
    m_reported = false;
    const double overScroll = scrollOffset < 0 ? -scrollOffset : 0;
    const double distance = overScroll > 0 ? overScroll - m_lastOverScroll : m_lastScrollOffset - s;
    m_lastOverScroll = overScroll;
    m_lastScrollOffset = s;
    if (!userScrolling) {
        m_direction = Idle;
        m_lastOverScroll = 0;
    } else if (distance > 0) {
        m_direction = Forward;
    } else if (distance < 0) {
        m_direction = Reverse;
    } else {
        m_direction = Idle;
    }
    const double paintExtent = std::min(m_visibleExtent + overScroll - s, remainingPaintExtent);
    ++m_childLayouts;
    m_height = paintExtent;
    m_paintOrigin = -overScroll;
    m_visible = paintExtent > 0;
    emit layoutChanged();
}
