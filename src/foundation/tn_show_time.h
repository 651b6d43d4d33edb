#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Times of conversation rows, topics and chat messages, read against TNClock in the interface
// language.
namespace TNshowTime {
// A time in whole seconds since the epoch: "just now", "n minutes ago", "HH:mm" today,
// "yesterday" for the calendar day before, the weekday within the last week, "MM-dd" within the
// year, "yyyy-MM-dd" before that. A time in the future reads "just now".
QString formatRelativeTime(qint64 seconds);
// A time in milliseconds since the epoch: "just now" up to 300 s, "HH:mm" today, "MM-dd HH:mm"
// this year, the full date with seconds in another year.
QString formatMessageTime(qint64 milliseconds);
// Writes yyyy, MM, dd, HH, mm and ss of `time`; every other character is copied.
QString commentformatDate(const QDateTime &time, const QString &format = QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace TNAppUtil {
// A remaining duration: seconds up to a minute, whole minutes up to an hour, then whole hours.
QString formatDateFromSeconds(qint64 seconds);
// A byte count: "n b", whole "KB" up to 1 MiB, whole "M" above.
QString stringFromBytes(qint64 bytes);
}

// The formatting helpers for QML views.
class TNFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static TNFormat *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE QString relativeTime(double seconds) const { return TNshowTime::formatRelativeTime(qint64(seconds)); }
    Q_INVOKABLE QString messageTime(double milliseconds) const { return TNshowTime::formatMessageTime(qint64(milliseconds)); }
    Q_INVOKABLE QString duration(double seconds) const { return TNAppUtil::formatDateFromSeconds(qint64(seconds)); }
    Q_INVOKABLE QString bytes(double count) const { return TNAppUtil::stringFromBytes(qint64(count)); }

private:
    explicit TNFormat(QObject *parent = nullptr) : QObject(parent) {}
};
