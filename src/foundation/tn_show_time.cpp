/*
 * Turns timestamps, durations and byte counts into short display texts. Timestamps are compared
 * with TNClock's current time, first by age and then by calendar date, and the numeric forms are
 * written by one small pattern formatter. Words come from the translation table and weekday names
 * from the interface locale. TNFormat passes the same functions on to QML.
 */
#include "foundation/tn_show_time.h"

#include <QLocale>
#include <cmath>

#include "foundation/language.h"
#include "foundation/tn_clock.h"

namespace {
QString t(const char *key)
{
    return LanguageConfig::translate(QString::fromLatin1(key));
}

QString withNumber(const char *key, qint64 number)
{
    QString text = t(key);
    // The translation decides where the number goes; without a "%s" it is put in front.
    const int at = text.indexOf(QLatin1String("%s"));
    const QString digits = QString::number(number);
    return at < 0 ? digits + text : text.replace(at, 2, digits);
}

QString weekdayName(const QDate &date)
{
    const QString locale = LanguageConfig::interfaceLocale();
    return QLocale(locale.isEmpty() ? QStringLiteral("en") : locale).dayName(date.dayOfWeek(), QLocale::LongFormat);
}
}

QString TNshowTime::formatRelativeTime(qint64 seconds)
{
    const QDateTime now = TNClock::now();
    const QDateTime time = TNClock::fromSeconds(seconds);
    const qint64 age = now.toSecsSinceEpoch() - seconds;
    // Age is tested before the calendar, so at 00:10 a time of 23:50 reads as 20 minutes ago, not
    // yesterday. A future time has a negative age and ends here.
    if (age < 300)
        return t("just_now");
    if (age < 3600)
        return QString::number(age / 60) + QLatin1Char(' ') + t("minutes_ago");
    // Counts calendar dates, not 24-hour spans: 23:00 seen at 01:00 is one day back after two
    // hours.
    const qint64 days = time.date().daysTo(now.date());
    if (days <= 0)
        return commentformatDate(time, QStringLiteral("HH:mm"));
    if (days == 1)
        return t("yesterday");
    // Stops at six because seven days back has the same weekday name as today.
    if (days <= 6)
        return weekdayName(time.date());
    if (time.date().year() == now.date().year())
        return commentformatDate(time, QStringLiteral("MM-dd"));
    return commentformatDate(time, QStringLiteral("yyyy-MM-dd"));
}

QString TNshowTime::formatMessageTime(qint64 milliseconds)
{
    const QDateTime now = TNClock::now();
    const QDateTime time = TNClock::fromMilliseconds(milliseconds);
    // Rounded to the nearest second, so 300.4 s still counts as 300 while 300.5 s becomes 301.
    const qint64 ageSeconds = std::llround(double(now.toMSecsSinceEpoch() - milliseconds) / 1000.0);
    if (ageSeconds <= 300)
        return t("just_now");
    if (time.date().year() != now.date().year())
        return commentformatDate(time);
    if (time.date() == now.date())
        return commentformatDate(time, QStringLiteral("HH:mm"));
    return commentformatDate(time, QStringLiteral("MM-dd HH:mm"));
}

QString TNshowTime::commentformatDate(const QDateTime &time, const QString &format)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString out;
    for (int i = 0; i < format.size();) {
        const QStringView rest = QStringView(format).mid(i);
        // Matching is case-sensitive, which separates MM (month) from mm (minute); a single M is
        // copied as it is.
        if (rest.startsWith(QLatin1String("yyyy"))) {
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(QLatin1String("MM"))) {
            out += two(date.month());
            i += 2;
        } else if (rest.startsWith(QLatin1String("dd"))) {
            out += two(date.day());
            i += 2;
        } else if (rest.startsWith(QLatin1String("HH"))) {
            out += two(clock.hour());
            i += 2;
        } else if (rest.startsWith(QLatin1String("mm"))) {
            out += two(clock.minute());
            i += 2;
        } else if (rest.startsWith(QLatin1String("ss"))) {
            out += two(clock.second());
            i += 2;
        } else {
            out += format.at(i);
            ++i;
        }
    }
    return out;
}

QString TNAppUtil::formatDateFromSeconds(qint64 seconds)
{
    if (seconds < 1)
        return withNumber("second", 0);
    // The upper bounds are inclusive and division rounds down: 60 stays in seconds, 61 gives 1
    // minute, 3600 gives 60 minutes and 7199 gives 1 hour.
    if (seconds <= 60)
        return withNumber("second", seconds);
    if (seconds <= 3600)
        return withNumber("minute", seconds / 60);
    return withNumber("hour", seconds / 3600);
}

QString TNAppUtil::stringFromBytes(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" b");
    // Rounds to the nearest unit: 1536 bytes give "2 KB" and exactly 1048576 give "1024 KB".
    if (bytes <= 1048576)
        return QString::number(std::llround(double(bytes) / 1024.0)) + QStringLiteral(" KB");
    return QString::number(std::llround(double(bytes) / 1048576.0)) + QStringLiteral(" M");
}

// The constructor is private, so QML gets its singleton through this factory.
TNFormat *TNFormat::create(QQmlEngine *, QJSEngine *)
{
    return new TNFormat();
}
