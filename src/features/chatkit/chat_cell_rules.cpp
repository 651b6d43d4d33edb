/*
 * Decides how a chat message is shown, from plain values and records and without state of its own.
 * The text rules count grapheme clusters instead of QChars, the time rules compare milliseconds,
 * and the notice, menu and preview rules pick translation keys. Callers first sort a record with
 * cellKind() and then ask the rules that fit that kind.
 */
#include "features/chatkit/chat_cell_rules.h"

#include <algorithm>

#include <QJsonDocument>
#include <QTextBoundaryFinder>

#include "foundation/language.h"

namespace ChatCellRules {

namespace {
QString tr(const char *key)
{
    return LanguageConfig::translate(QString::fromLatin1(key));
}

// Malformed JSON and valid JSON that is not an object, such as "[1]", both give nullopt, so
// callers need one test only.
std::optional<QJsonObject> objectOf(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}
}

int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at 0 and returns -1 past the end, so each positive boundary closes one
    // cluster and an empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString firstGraphemes(const QString &text, int limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype end = 0;
    while (count < limit) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        // Holds the last boundary reached, so a text with fewer clusters than the limit comes back
        // whole.
        end = next;
        ++count;
    }
    return text.left(end);
}

bool folds(const QString &text, bool neverFold)
{
    // A text never has more clusters than UTF-16 units, so a short one is settled without the
    // slower scan. 120 units forming 60 emoji pass this test but do not fold.
    if (neverFold || text.size() <= foldLimit)
        return false;
    return graphemeCount(text) > foldLimit;
}

bool showsTimeLine(std::optional<qint64> previousMs, qint64 timeMs)
{
    // With no previous message there is no line, and a gap of exactly 900000 ms gives none either.
    return previousMs && timeMs - *previousMs > timeLineGapMs;
}

bool isExpired(qint64 nowMs, qint64 timeMs)
{
    // A message exactly 120000 ms old is not yet expired. A time of 0, used by callers for an
    // absent one, counts as long expired.
    return nowMs - timeMs > retractWindowMs;
}

CellKind cellKind(const TNV2MessagModel &record)
{
    // The sender is tested first, so a separator stays one whatever its status or item type.
    if (record.sender.value_or(QString()) == QLatin1String("history_message_separetor"))
        return CellKind::separator;
    if (record.status == 4 || record.status == 6)
        return CellKind::notice;
    if (record.itemType == 9)
        return CellKind::groupTips;
    return CellKind::message;
}

QString revokedNotice(const TNV2MessagModel &record, const QString &selfID)
{
    const QString revoked = tr("message_revoked");
    if (!record.revokerInfo)
        return revoked;
    if (!selfID.isEmpty() && record.revokerInfo->userID == selfID)
        return tr("you") + revoked;
    QString name = record.revokerInfo->nickName;
    // A revoker without a nickname is shown under the record's own nickname, which may be empty
    // too.
    if (name.isEmpty())
        name = record.nickName.value_or(QString());
    return name + revoked;
}

QString groupTipsText(const QString &memberJson, const QString &changeJson)
{
    const auto member = objectOf(memberJson);
    const auto change = objectOf(changeJson);
    if (!member || !change)
        return QString();
    const QJsonValue mute = change->value(QStringLiteral("muteTime"));
    // Only a number above 0 means muted: 60 gives "be_muted", while 0, an absent value or the
    // string "60" gives "lift_the_mute".
    const bool lifted = !mute.isDouble() || mute.toDouble() <= 0;
    return member->value(QStringLiteral("nickName")).toString() + QLatin1Char(' ') + tr(lifted ? "lift_the_mute" : "be_muted");
}

QList<int> menuItems(bool isSelf, bool expired, bool isManager, int itemType, bool community)
{
    QList<int> items{menuReply};
    // The time window binds only the user's own messages; a manager gets the entry at any age and
    // for any sender.
    if ((isSelf && !expired) || isManager)
        items << menuRetract;
    if (itemType == 3)
        items << menuSavePicture;
    if (itemType == 1 || itemType == 2)
        items << menuCopy;
    if (community && !isSelf)
        items << menuReport;
    return items;
}

QString menuLabelKey(int code)
{
    switch (code) {
    case menuReply: return QStringLiteral("reply");
    case menuRetract: return QStringLiteral("retract_message");
    case menuSavePicture: return QStringLiteral("save_picture");
    case menuCopy: return QStringLiteral("copy");
    case menuReport: return QStringLiteral("report");
    default: return QString();
    }
}

QSizeF mediaBox(std::optional<int> width, std::optional<int> height)
{
    const double w = width.value_or(0);
    const double h = height.value_or(0);
    // One unknown or non-positive side is enough for the default box, which also keeps the
    // divisions below away from zero.
    if (w <= 0 || h <= 0)
        return QSizeF(mediaMaxWidth, 90);
    // 1600 x 1200 scales by min(1, 0.1, 0.2) = 0.1 to 160 x 120. 1000 x 50 scales by 0.16 to 160 x
    // 8, and the height is then raised to 36, so the box no longer has the picture's aspect.
    const double scale = std::min({1.0, mediaMaxWidth / w, mediaMaxHeight / h});
    return QSizeF(std::max(w * scale, mediaMinSide), std::max(h * scale, mediaMinSide));
}

UserType userTypeFromRole(int role)
{
    if (role == 300)
        return UserType::admin;
    if (role == 400)
        return UserType::owner;
    return UserType::normal;
}

Badges badges(std::optional<int> memberRole, const QString &memberIdentity, std::optional<int> vouchedLevel)
{
    Badges b;
    b.type = userTypeFromRole(memberRole.value_or(0));
    b.identity = memberIdentity.trimmed();
    if (vouchedLevel && *vouchedLevel >= 1 && *vouchedLevel <= 10)
        b.level = QString::number(*vouchedLevel);
    return b;
}

int jumpResumeStart(int searchedFrom, int previousLength)
{
    // With 20 records searched and 40 in the list before the new page, the search resumes at 40;
    // it never steps back behind what was searched.
    return std::max(searchedFrom, previousLength);
}

QString conversationPreview(const TNV2MessagModel &record)
{
    switch (record.itemType) {
    case 3: return LanguageConfig::translate(QStringLiteral("preview_image"));
    case 5: return LanguageConfig::translate(QStringLiteral("preview_video"));
    case 2: return LanguageConfig::translate(QStringLiteral("preview_custom_message"));
    // Content that is present but empty is returned as it is; the generic text stands in only when
    // there is none.
    default: return record.content ? *record.content : LanguageConfig::translate(QStringLiteral("preview_message"));
    }
}

} // namespace ChatCellRules
