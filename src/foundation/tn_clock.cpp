#include "foundation/tn_clock.h"

#include <QElapsedTimer>

namespace {
std::function<qint64()> &source()
{
    static std::function<qint64()> value;
    return value;
}
std::optional<QTimeZone> &zone()
{
    static std::optional<QTimeZone> value;
    return value;
}
}

qint64 TNClock::nowMs()
{
    return source() ? source()() : QDateTime::currentMSecsSinceEpoch();
}

QDateTime TNClock::now()
{
    return fromMilliseconds(nowMs());
}

QTimeZone TNClock::timeZone()
{
    if (zone())
        return *zone();
    // Asking for the system's zone reads its files every time, and a chat's rows each ask for it:
    // it is read again at most once a second, so a change of the system's zone still shows then.
    thread_local QTimeZone system;
    thread_local QElapsedTimer read;
    if (!read.isValid() || read.elapsed() >= 1000) {
        system = QTimeZone::systemTimeZone();
        read.start();
    }
    return system;
}

QDateTime TNClock::fromSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, timeZone());
}

QDateTime TNClock::fromMilliseconds(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds, timeZone());
}

void TNClock::setNowSource(std::function<qint64()> value)
{
    source() = std::move(value);
}

void TNClock::setTimeZone(const QTimeZone &value)
{
    zone() = value;
}

void TNClock::reset()
{
    source() = {};
    zone().reset();
}
