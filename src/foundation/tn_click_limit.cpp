/*
 * Two repeat-tap filters timed by TNClock: one shares a map between its callers, the other keeps
 * its state per object.
 */
#include "foundation/tn_click_limit.h"

#include "foundation/tn_clock.h"

namespace {
QHash<QString, qint64> &lastTaps()
{
    static QHash<QString, qint64> taps;
    return taps;
}
}

bool ClickUtil::checkInterval(const QString &key)
{
    const qint64 now = TNClock::nowMs();
    auto it = lastTaps().find(key);
    // The bound is exclusive: a repeat after 499 ms is refused, one after 500 ms passes.
    if (it != lastTaps().end() && now - *it < intervalMs)
        return false;
    lastTaps().insert(key, now);
    return true;
}

void ClickUtil::reset()
{
    lastTaps().clear();
}

TNThrottle::TNThrottle(QObject *parent)
    : QObject(parent)
{
}

void TNThrottle::setDuration(int ms)
{
    if (m_duration == ms)
        return;
    m_duration = ms;
    emit durationChanged();
}

bool TNThrottle::tryTap()
{
    const qint64 now = TNClock::nowMs();
    // Inclusive here: with 500, a gap of 500 ms is still refused.
    if (m_hasLastTap && now - m_lastTapMs <= m_duration)
        return false;
    m_hasLastTap = true;
    m_lastTapMs = now;
    return true;
}
