/*
 * Turns ID text into a number in one place, read, and bases the official test and the kind codes
 * on it. A "bot" with an unreadable ID gets 2 from kindCode but none from requestKind.
 */
#include "models/character_id.h"

namespace CharacterId {

std::optional<qint64> read(const QString &text)
{
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // A 19-digit text can still overflow: "9999999999999999999" passes the checks above and fails
    // here.
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool isOfficial(const QString &id)
{
    const auto value = read(id);
    return value && *value < officialLimit;
}

int kindCode(const QString &chatType, const QString &id)
{
    if (chatType != QLatin1String("bot"))
        return 4;
    return isOfficial(id) ? 1 : 2;
}

std::optional<int> requestKind(const QString &chatType, const QString &id)
{
    if (!read(id))
        return std::nullopt;
    return kindCode(chatType, id);
}

} // namespace CharacterId
