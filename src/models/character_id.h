#pragma once

#include <QString>
#include <optional>

// Characters and scenes are addressed by a numeric ID written as text. Official characters have
// IDs below 10000, user-made ones 10000 or more; every place that tells them apart asks here.
namespace CharacterId {

inline constexpr qint64 officialLimit = 10000;

// The ID as a number: decimal digits only (no sign, no blanks, not empty) that fit a signed
// 64-bit integer; none otherwise ("-5", " 25", "+25", "", "abc" and "99999999999999999999" are
// not IDs).
std::optional<qint64> read(const QString &text);
// A readable ID below 10000.
bool isOfficial(const QString &id);
// The character kind code: 1 for chat kind "bot" with an official ID, 2 for any other "bot", 4 for
// every other kind (scene).
int kindCode(const QString &chatType, const QString &id);
// The kind code of an AI request: as above, but none when the ID is not readable (nothing may be
// sent then).
std::optional<int> requestKind(const QString &chatType, const QString &id);

} // namespace CharacterId
