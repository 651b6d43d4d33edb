#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// A member of a service answer as text: text as it is, a number by its decimal form (a whole
// number without a fraction), true/false; none when absent, null, a list or an object.
inline std::optional<QString> conversationTextOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

// A whole number written as text (white space around it allowed); none otherwise.
inline std::optional<qint64> conversationWholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}
