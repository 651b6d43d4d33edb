#include "foundation/tn_clock.h"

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
    return zone() ? *zone() : QTimeZone::systemTimeZone();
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
