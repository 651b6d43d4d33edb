/*
 * Holds the AI chat's decisions as free functions that keep no changing state, so they can be
 * called in any order. Reply text runs through readReply, one of two parsers and recordOf, while
 * echoes and history entries have their own converters; all end in the same AiChatRecord. The row
 * rules then read lists of these records newest first, so index + 1 is the older neighbour. The
 * drag functions share one lower limit, computed from the heights passed in, and the last part
 * serves the sheets with placement limits, option lists and the settings members to send.
 */
#include "features/aichat/common/aichat_rules.h"

#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <QTimeZone>
#include <cmath>

#include "foundation/language.h"
#include "models/ai_message.h"
#include "models/character_id.h"
#include "foundation/tn_json.h"

namespace AiChatRules {

bool isOfficial(const QString &type, const QString &id)
{
    return type == QLatin1String("bot") && CharacterId::isOfficial(id);
}

QString chatKey(const QString &type, const QString &id)
{
    return type + QLatin1Char('_') + id;
}

// Empty text is decided first: it is sent only while `continueOpen` is set. Only an exactly empty
// text counts, so a single space is treated as text.
SendDecision decideSend(const QString &text, bool continueOpen)
{
    if (text.isEmpty())
        return continueOpen ? SendDecision::Send : SendDecision::Nothing;
    if (AIMessageFormat::isCommand(text))
        return SendDecision::ConfirmCommand;
    return SendDecision::Send;
}

// No value and an empty list differ: commands other than openChatting carry no reply list at all,
// while the rest pass `replyIds` on even when it is empty.
std::optional<QStringList> botListFor(const QString &text, const QStringList &replyIds)
{
    if (AIMessageFormat::isCommand(text) && text != AIMessageFormat::openChatting)
        return std::nullopt;
    return replyIds;
}

qint64 usagePoints(const QJsonValue &usage)
{
    return TNJsonUtil::wholeNumber(usage).value_or(0);
}

QString msgTypeOf(const QJsonValue &contentType)
{
    const QString kind = AIMessageFormat::kindOf(contentType);
    return kind.isEmpty() ? QStringLiteral("text") : kind;
}

namespace {
// The shown record of a decoded reply; none when its time is unreadable, or missing where it is
// required.
template <typename Reply>
std::optional<ParsedReply> recordOf(const Reply &m, const QString &botID, bool timeRequired)
{
    const AIMessageFormat::ReplyTime time = m.time();
    // An unreadable time rejects both kinds of reply. A missing one rejects only scene replies; a
    // character reply goes on with time 0.
    if (!time.readable() || (timeRequired && !time.present))
        return std::nullopt;
    ParsedReply reply;
    reply.botID = botID;
    // Kept as text because replyBelongs compares it with a number written as text; an absent value
    // becomes empty, which that check lets through.
    reply.aiType = TNJsonUtil::textFormOrAbsent(m.AIType).value_or(QString());
    reply.contentType = m.contentTypeText();
    reply.state = m.state;
    reply.usage = m.usage;
    AiChatRecord &r = reply.record;
    r.time = time.seconds.value_or(0);
    r.msgID = m.AI_MsgID.value_or(QString());
    r.content = m.content.value_or(QString());
    r.sender = botID;
    r.isAIMessage = true;
    r.typeDetail = m.typeDetail.value_or(QString());
    r.msgType = msgTypeOf(m.contentType);
    return reply;
}
}

std::optional<ParsedReply> parseCharacterReply(const QJsonObject &json)
{
    const auto m = AIMessage::fromJson(json);
    if (!m)
        return std::nullopt;
    return recordOf(*m, m->botID, false);
}

std::optional<ParsedReply> parseSceneReply(const QJsonObject &json)
{
    const auto m = SceneAIMessage::fromJson(json);
    if (!m)
        return std::nullopt;
    auto reply = recordOf(*m, m->botID.value_or(QString()), true);
    if (reply)
        reply->charID = m->charID.value_or(QString());
    return reply;
}

// Every chat type other than "scene" is read as a character reply. No value covers text that is
// not a JSON object as well as a reply its parser rejected.
std::optional<ParsedReply> readReply(const QString &chatType, const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    if (chatType == QLatin1String("scene"))
        return parseSceneReply(doc.object());
    return parseCharacterReply(doc.object());
}

bool replyBelongs(const ParsedReply &reply, const QString &type, const QString &id)
{
    if (reply.botID != id)
        return false;
    // A reply that names no type is judged by its bot id alone; one that names a type must match
    // the kind code of the open chat.
    if (!reply.aiType.isEmpty() && reply.aiType != QString::number(CharacterId::kindCode(type, id)))
        return false;
    return true;
}

bool echoBelongs(const AiChatRecord &echo, const QString &type, const QString &id)
{
    // An echo without a chat type passes on its bot id alone, but a differing id is refused
    // whatever the type.
    return echo.botID == id && (echo.chatType.isEmpty() || echo.chatType == type);
}

AiChatRecord recordOfEcho(const TNV2MessagModel &echo)
{
    AiChatRecord r;
    r.msgID = echo.msgID.value_or(QString());
    r.content = echo.content.value_or(QString());
    r.avatar = echo.avatar.value_or(QString());
    r.nickName = echo.nickName.value_or(QString());
    r.sender = echo.sender.value_or(QString());
    r.userID = echo.userID.value_or(QString());
    r.time = echo.time.value_or(0);
    r.status = echo.status;
    r.itemType = echo.itemType;
    r.openText = echo.openText;
    r.isAIMessage = echo.isAIReply;
    r.botID = echo.botID;
    r.chatType = echo.chatType;
    r.typeDetail = echo.typeDetail;
    r.hasAlternative = echo.regenerated;
    r.regenerating = echo.regenerating;
    r.msgType = echo.contentKind.isEmpty() ? QStringLiteral("text") : echo.contentKind;
    return r;
}

// Goes through the same echo conversion as a sent message, so both look alike in the list. The
// flag set afterwards makes menuItems leave out delete and edit.
AiChatRecord unsentRecord(const QString &localID, const QString &content, const QString &avatar,
                          const QString &sender, qint64 nowMs, const QString &botID, const QString &chatType)
{
    AiChatRecord r = recordOfEcho(TNV2MessagModel::aiEcho(localID, content, avatar, sender, nowMs, botID, chatType));
    r.sendFailed = true;
    return r;
}

AiChatRecord historyRecord(const ChatItem &entry, const QString &chatId, const QString &chatAvatar,
                           const QString &userId, const QList<SceneRole> &sceneRoles)
{
    AiChatRecord r;
    r.msgID = entry.msgID;
    r.content = entry.content;
    r.time = entry.timestamp;
    const QString entryId = entry.idText();
    const bool isBot = entry.role == QLatin1String("bot");
    const SceneRole *speaker = nullptr;
    for (const SceneRole &candidate : sceneRoles) {
        // An entry without an id must not match a role whose id is empty too, hence the first
        // test. With duplicate ids the first role wins; without a match the chat's avatar is used
        // and the nickname stays empty.
        if (!entryId.isEmpty() && candidate.botId == entryId) {
            speaker = &candidate;
            break;
        }
    }
    r.avatar = speaker ? speaker->avatar : chatAvatar;
    r.nickName = speaker ? speaker->name : QString();
    // Holds the chat's id even when a scene role speaks; the role shows only in the avatar and
    // nickname.
    r.sender = isBot ? chatId : userId;
    r.isAIMessage = isBot;
    r.msgType = entry.type == 1 ? QStringLiteral("tip") : QStringLiteral("text");
    return r;
}

bool showTimeLine(const QList<AiChatRecord> &list, int index)
{
    if (index < 0 || index >= list.size())
        return false;
    if (index == list.size() - 1)
        return true;
    // Compares with the next older message. A gap of 900 seconds shows no line, 901 does; the
    // oldest row has no neighbour and was answered above.
    return list.at(index).time - list.at(index + 1).time > 900;
}

bool showAiNotice(const QList<AiChatRecord> &list, int index)
{
    if (index < 0 || index >= list.size())
        return false;
    return index == list.size() - 1 || list.at(index).typeDetail == QLatin1String("reset");
}

bool showRegenerateRow(const QList<AiChatRecord> &list, int index, const QString &chatType, const QString &userId)
{
    if (index != 0 || list.isEmpty() || chatType == QLatin1String("scene"))
        return false;
    const AiChatRecord &m = list.first();
    if (m.msgID.isEmpty() || m.msgType != QLatin1String("text"))
        return false;
    // The sender id alone does not make a message the user's own: an AI message that carries the
    // same id still gets the row.
    const bool mine = m.sender == userId && !m.isAIMessage;
    return !mine && m.isAIMessage;
}

// A failed own text offers only copy, and so does a text in a chat of type "user".
QStringList menuItems(const AiChatRecord &record, const QString &chatType)
{
    QStringList items;
    if (record.msgType == QLatin1String("text") || record.msgType == QLatin1String("tip"))
        items << QStringLiteral("copy");
    // Editing and deleting address the message by its id on the service.
    if (chatType != QLatin1String("user") && !record.msgID.isEmpty() && !record.sendFailed)
        items << QStringLiteral("delete") << QStringLiteral("edit");
    return items;
}

// With H = 800 and B = 200 the plain share is 75 percent, and the factor raises it to 80.625. The
// result is not capped: B = 0 gives 107.5. The early return avoids a division by zero.
double lowestPercent(double H, double B)
{
    if (H <= 0)
        return 0;
    return (100.0 - 100.0 * B / H) * 1.075;
}

// For H = 800 and B = 200 this gives about 644.99 instead of 645. Staying just under the limit
// matters because dragUpdate tests with a strict `>`, so this distance does not itself count as
// beyond.
double lowestDistance(double H, double B)
{
    return H * lowestPercent(H, B) / 100.0 * 0.99999;
}

// S decides whether the limit is passed, while T and d give the new distance. With H = 800 and B =
// 200, S = 700 is 87.5 percent and pins the distance at about 644.99; S = 400 with T = 300 and d =
// -20 gives 280 and shows the list. Beyond the limit `showList` keeps its default.
DragState dragUpdate(double T, double S, double H, double B, double d)
{
    DragState out;
    if (H <= 0) {
        out.topDistance = T;
        return out;
    }
    const double L = lowestPercent(H, B);
    const bool beyond = 100.0 * S / H > L;
    out.topDistance = beyond ? lowestDistance(H, B) : T + d;
    if (out.topDistance < 0)
        out.topDistance = 0;
    if (!beyond)
        out.showList = true;
    return out;
}

// Snaps at both ends and otherwise leaves T alone. With H = 800 and B = 200 the lower threshold is
// 72.5625 percent: T = 30 (3.75 percent) goes to 0, T = 400 stays, and T = 600 (75 percent) goes
// to about 644.99 and hides the list.
DragState dragEnd(double T, double H, double B)
{
    DragState out;
    out.topDistance = T;
    if (H <= 0)
        return out;
    const double P = 100.0 * T / H;
    const double L = lowestPercent(H, B);
    if (P < 5) {
        out.topDistance = 0;
    } else if (P > 0.9 * L) {
        out.topDistance = lowestDistance(H, B);
        out.showList = false;
    }
    return out;
}

// Uses the threshold of dragEnd, so the two must change together or a panel would open in a
// different state than a drag to the same place leaves.
bool initialShowList(double T, double H, double B)
{
    if (H <= 0)
        return true;
    return !(100.0 * T / H > 0.9 * lowestPercent(H, B));
}

// The limit counts UTF-8 bytes, not characters, and is inclusive: "é" takes 2 of them.
bool fitsInputLimit(const QString &text, int limit)
{
    return text.toUtf8().size() <= limit;
}

std::optional<bool> isActive(const QString &dateText, const QDateTime &now)
{
    const QDateTime when = QDateTime::fromString(dateText.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        return std::nullopt;
    const qint64 secs = when.secsTo(now);
    if (secs < 0)
        return true;
    // Whole days, rounded down: 6 days and 23 hours count as 6 and are active, exactly 7 days are
    // not. A date in the future was already accepted above.
    return secs / 86400 < 7;
}

// The user's own line is the name in brackets, or the id when the name is empty. Others read like
// `[Bot-SL2-Dawn-Kai]`: shown name, storyline index and name, then the nickname if there is one.
QString transcriptHeader(const AiChatRecord &message, const TranscriptContext &ctx)
{
    if (message.sender == ctx.userId && !message.isAIMessage)
        return QLatin1Char('[') + (ctx.userName.isEmpty() ? ctx.userId : ctx.userName) + QLatin1Char(']');
    QString header = QLatin1Char('[') + ctx.showName;
    if (ctx.type != QLatin1String("user"))
        header += QStringLiteral("-SL") + ctx.storyLineIndex + QLatin1Char('-') + ctx.storyLineName;
    if (!message.nickName.isEmpty())
        header += QLatin1Char('-') + message.nickName;
    return header + QLatin1Char(']');
}

// Keeps the order of the list it is given, so the caller decides whether the oldest message comes
// first. Times are written in the local time zone.
QString transcript(const QList<AiChatRecord> &messages, const TranscriptContext &ctx)
{
    QString out;
    for (const AiChatRecord &m : messages) {
        out += QDateTime::fromSecsSinceEpoch(m.time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\n');
        out += transcriptHeader(m, ctx) + QLatin1Char('\n');
        out += m.content + QLatin1Char('\n');
        out += QString(28, QLatin1Char('=')) + QLatin1Char('\n');
    }
    return out;
}


// --- sheets ---------------------------------------------------------------------------------

double roundToTenth(double value)
{
    // Halves round away from zero: 0.25 becomes 0.3 and -0.25 becomes -0.3.
    return std::round(value * 10) / 10;
}

QString decimalText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Whole numbers get a decimal part, so 1 becomes "1.0". Texts with an exponent, as well as
    // "nan" and "inf", are caught by the letters and stay as they are.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

Placement clampPlacement(Placement p, bool officialStage)
{
    const double limit = officialStage ? kStageOffsetLimit : kPlacementOffsetLimit;
    auto clamp = [](double v, double lo, double hi, double fallback) {
        // std::clamp would pass NaN through, so non-finite values take the fallback: 0 for an
        // offset, 1 for the scale. Infinity therefore resets instead of stopping at the limit.
        return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    };
    return {clamp(p.x, -limit, limit, 0), clamp(p.y, -limit, limit, 0),
            clamp(p.scale, kPlacementScaleMin, kPlacementScaleMax, 1)};
}

Placement dragPlacement(Placement p, double dx, double dy, bool officialStage)
{
    const double f = officialStage ? 0.002 : 1;
    p.x += dx * f;
    // Subtracted because y grows upwards in a placement while dy is positive in the opposite
    // direction. On an official stage a dy of 100 lowers y by 0.2, elsewhere by 100.
    p.y -= dy * f;
    return clampPlacement(p, officialStage);
}

const QList<ModeOption> &replyStyles()
{
    static const QList<ModeOption> list{{0, "safe", "safetyAIRoleReply"},
                                        {1, "standard", "standardAIRoleReply"},
                                        {2, "radical", "radicalAIRoleReply"}};
    return list;
}

// The codes are not the positions: code 2 comes first. Look an option up by its code, not by
// index.
const QList<ModeOption> &replyLengths()
{
    static const QList<ModeOption> list{{2, "short", "briefAIRoleReply"},
                                        {0, "moderate", "moderateAIRoleReply"},
                                        {1, "long", "verboseAIRoleReply"}};
    return list;
}

// Unset members stay in the list as invalid variants. For Language only a null string counts as
// unset; an empty but non-null one is sent as text.
QList<QPair<QString, QVariant>> modeRequestMembers(const TNModeData &d)
{
    auto opt = [](const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); };
    return {{QStringLiteral("Mode"), opt(d.Mode)},
            {QStringLiteral("Model"), opt(d.Model)},
            {QStringLiteral("Novel"), opt(d.Novel)},
            {QStringLiteral("Length"), opt(d.Length)},
            {QStringLiteral("Summary"), opt(d.Summary)},
            {QStringLiteral("Language"), d.Language.isNull() ? QVariant() : QVariant(d.Language)},
            {QStringLiteral("Temperature"), d.Temperature.value_or(kTemperatureDefault)},
            {QStringLiteral("Model_List"), d.Model_List ? QVariant(*d.Model_List) : QVariant()}};
}

} // namespace AiChatRules
