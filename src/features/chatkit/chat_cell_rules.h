#pragma once

// The display rules of one message cell in the chats with people: folding of long texts, time
// lines, who may retract, the long-press menu, the revoked and group notices, the media box and
// the member badges. Pure functions, so tests read them as tables.

#include <QJsonObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/tn_v2_message_model.h"

namespace ChatCellRules {

// Texts longer than this many user-perceived characters fold.
constexpr int foldLimit = 100;
// Two messages further apart than this (ms) get a time line between them.
constexpr qint64 timeLineGapMs = 900000;
// The user's own message can be retracted for this long (ms).
constexpr qint64 retractWindowMs = 120000;

enum class CellKind { separator, notice, groupTips, message };
enum class UserType { normal, admin, owner };
enum MenuCode { menuReply = 1, menuRetract = 2, menuSavePicture = 3, menuCopy = 4, menuReport = 5 };

// How many user-perceived characters (grapheme clusters) a text has.
int graphemeCount(const QString &text);
// The first `limit` user-perceived characters; never cuts an emoji or a joined sequence.
QString firstGraphemes(const QString &text, int limit = foldLimit);
// Whether a text folds: more than the limit in user-perceived characters, unless never folding.
bool folds(const QString &text, bool neverFold);

bool showsTimeLine(std::optional<qint64> previousMs, qint64 timeMs);
bool isExpired(qint64 nowMs, qint64 timeMs);

CellKind cellKind(const TNV2MessagModel &record);
// The text of a revoked or deleted message's notice.
QString revokedNotice(const TNV2MessagModel &record, const QString &selfID);
// The text of a member-mute notice ("" when its records cannot be read).
QString groupTipsText(const QString &memberJson, const QString &changeJson);

// The long-press menu's codes, in order.
QList<int> menuItems(bool isSelf, bool expired, bool isManager, int itemType, bool community);
QString menuLabelKey(int code);

// The box of a picture or video in design units, one rule for every chat and for sent and
// received pictures alike: the picture's own aspect at its own size, shrunk to fit
// mediaMaxWidth x mediaMaxHeight, never below mediaMinSide on a side (a sliver is shown whole
// inside that). A picture whose size is unknown gets the landscape box of mediaMaxWidth x 90.
constexpr double mediaMaxWidth = 160;
constexpr double mediaMaxHeight = 240;
constexpr double mediaMinSide = 36;
QSizeF mediaBox(std::optional<int> width, std::optional<int> height);

// A member role number of the messaging group as identity: 300 admin, 400 owner, else normal.
UserType userTypeFromRole(int role);

// What the name header of a group or topic message shows: only what the service vouches for.
// Role and identity come from the member records the messaging service holds (`memberRole`,
// `memberIdentity`); the level from the signed-in user's own assets (`vouchedLevel`, given only
// for the user's own messages), shown when it is a level 1 to 10. What a sender writes into a
// message's custom data (a role, an identity, a level) is never shown as a badge.
struct Badges {
    UserType type = UserType::normal;
    QString identity;
    QString level; // "" when none
};
Badges badges(std::optional<int> memberRole, const QString &memberIdentity, std::optional<int> vouchedLevel);

// Where a search for a quoted message goes on after one more page of history was loaded: the
// first record that was not searched yet.
int jumpResumeStart(int searchedUpTo, int previousLength);

// A one-line preview of a record for conversation rows and the reply strip.
QString conversationPreview(const TNV2MessagModel &record);

} // namespace ChatCellRules
