#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <optional>

// The one clock that time formatting and time-based rules read, so tests can fix the moment and
// the time zone.
namespace TNClock {
// Milliseconds since the epoch.
qint64 nowMs();
// The current moment in the clock's time zone.
QDateTime now();
// The time zone that dates are shown in (the system's unless set).
QTimeZone timeZone();
// A moment given in seconds or milliseconds since the epoch, in the clock's time zone.
QDateTime fromSeconds(qint64 seconds);
QDateTime fromMilliseconds(qint64 milliseconds);

// Tests: a fixed or scripted clock (empty: the system clock again) and a time zone.
void setNowSource(std::function<qint64()> source);
void setTimeZone(const QTimeZone &zone);
void reset();
}
