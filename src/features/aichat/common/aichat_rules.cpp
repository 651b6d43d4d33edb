#include "features/aichat/common/aichat_rules.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

#include "foundation/language.h"

namespace AiChatRules {

std::optional<qint64> parseId(const QString &id)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(id).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool isOfficial(const QString &type, const QString &id)
{
    if (type != QLatin1String("bot"))
        return false;
    const auto value = parseId(id);
    return value && *value < kOfficialIdLimit;
}

int kindCode(const QString &type, bool official)
{
    if (type == QLatin1String("bot"))
        return official ? 1 : 2;
    return 4;
}

int kindCode(const QString &type, const QString &id)
{
    return kindCode(type, isOfficial(type, id));
}

QString chatKey(const QString &type, const QString &id)
{
    return type + QLatin1Char('_') + id;
}

QString unreadKey(const QString &type, const QString &id)
{
    return type + id;
}

const QStringList &commandWords()
{
    static const QStringList words = {QStringLiteral("/reset"), QStringLiteral("/resetnow"),
                                      QStringLiteral("/resetstart"), QStringLiteral("/openChatting"),
                                      QStringLiteral("/regenerate")};
    return words;
}

bool isCommandWord(const QString &text)
{
    return commandWords().contains(text);
}

SendDecision decideSend(const QString &text, bool continueOpen)
{
    if (text.isEmpty())
        return continueOpen ? SendDecision::Send : SendDecision::Nothing;
    if (isCommandWord(text))
        return SendDecision::ConfirmCommand;
    return SendDecision::Send;
}

std::optional<QStringList> botListFor(const QString &text, const QStringList &replyIds)
{
    if (isCommandWord(text) && text != QLatin1String("/openChatting"))
        return std::nullopt;
    return replyIds;
}

std::optional<QPair<QString, QString>> parseState(const QString &state)
{
    if (state.size() < 2 || !state.startsWith(QLatin1Char('{')) || !state.endsWith(QLatin1Char('}')))
        return std::nullopt;
    const QStringList parts = state.mid(1, state.size() - 2).split(QStringLiteral("}{"));
    if (parts.size() != 2)
        return std::nullopt;
    return qMakePair(parts.at(0), parts.at(1));
}

const QStringList &validEmotions()
{
    static const QStringList names = {QStringLiteral("normal"), QStringLiteral("happy"), QStringLiteral("sad"),
                                      QStringLiteral("angry"),  QStringLiteral("scared"), QStringLiteral("disdainful"),
                                      QStringLiteral("shy")};
    return names;
}

const QStringList &validDresses()
{
    static const QStringList names = {QStringLiteral("dressed"), QStringLiteral("naked")};
    return names;
}

std::optional<QPair<QString, QString>> checkedExpression(const QString &state)
{
    const auto parts = parseState(state);
    if (!parts || !validEmotions().contains(parts->first) || !validDresses().contains(parts->second))
        return std::nullopt;
    return parts;
}

QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    default:
        return {};
    }
}

std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return qint64(d);
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 v = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

qint64 usagePoints(const QJsonValue &usage)
{
    return integerOf(usage).value_or(0);
}

QString msgTypeOf(const QJsonValue &contentType)
{
    const QString text = contentType.isUndefined() ? QString() : textOf(contentType);
    if (text == QLatin1String("2"))
        return QStringLiteral("tip");
    if (text == QLatin1String("3"))
        return QStringLiteral("alert");
    return QStringLiteral("text");
}

namespace {
// A text member: absent or null gives none, a text gives itself, another type fails.
bool optText(const QJsonObject &json, const char *key, QString *out, bool *present = nullptr)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (present)
        *present = v.isString();
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isString())
        return false;
    *out = v.toString();
    return true;
}

std::optional<ParsedReply> parseReply(const QJsonObject &json, bool scene)
{
    ParsedReply reply;
    AiChatRecord &r = reply.record;
    QString content, msgId, typeDetail;
    if (!optText(json, "content", &content) || !optText(json, "AI_MsgID", &msgId)
        || !optText(json, "typeDetail", &typeDetail) || !optText(json, "state", &reply.state))
        return std::nullopt;
    const QJsonValue bot = json.value(QLatin1String("botID"));
    if (scene)
        reply.botID = (bot.isUndefined() || bot.isNull()) ? QString() : textOf(bot);
    else
        reply.botID = textOf(bot);
    const QJsonValue aiType = json.value(QLatin1String("AIType"));
    reply.aiType = (aiType.isUndefined() || aiType.isNull()) ? QString() : textOf(aiType);
    const QJsonValue ct = json.value(QLatin1String("contentType"));
    reply.contentType = (ct.isUndefined() || ct.isNull()) ? QString() : textOf(ct);
    const QJsonValue chr = json.value(QLatin1String("charID"));
    reply.charID = (chr.isUndefined() || chr.isNull()) ? QString() : textOf(chr);
    reply.usage = json.value(QLatin1String("usage"));

    const QJsonValue time = json.value(QLatin1String("AI_MsgTime"));
    if (time.isUndefined() || time.isNull()) {
        if (scene)
            return std::nullopt;
        r.time = 0;
    } else {
        const auto t = integerOf(time);
        if (!t)
            return std::nullopt;
        r.time = *t;
    }
    r.msgID = msgId;
    r.content = content;
    r.sender = reply.botID;
    r.isAIMessage = true;
    r.typeDetail = typeDetail;
    r.msgType = msgTypeOf(ct);
    return reply;
}
}

std::optional<ParsedReply> parseCharacterReply(const QJsonObject &json)
{
    return parseReply(json, false);
}

std::optional<ParsedReply> parseSceneReply(const QJsonObject &json)
{
    return parseReply(json, true);
}

bool replyBelongs(const ParsedReply &reply, const QString &type, const QString &id)
{
    if (reply.botID != id)
        return false;
    if (!reply.aiType.isEmpty() && reply.aiType != QString::number(kindCode(type, id)))
        return false;
    return true;
}

bool echoBelongs(const AiChatRecord &echo, const QString &type, const QString &id)
{
    return echo.botID == id && (echo.chatType.isEmpty() || echo.chatType == type);
}

std::optional<AiChatRecord> historyRecord(const QJsonObject &entry, const QString &chatId, const QString &chatAvatar,
                                          const QString &userId, const QList<SceneRole> &sceneRoles)
{
    const QJsonValue role = entry.value(QLatin1String("role"));
    if (!role.isString())
        return std::nullopt;
    AiChatRecord r;
    if (!optText(entry, "MsgID", &r.msgID) || !optText(entry, "content", &r.content))
        return std::nullopt;
    const QJsonValue type = entry.value(QLatin1String("type"));
    int typeValue = 0;
    if (!type.isUndefined() && !type.isNull()) {
        const auto t = integerOf(type);
        if (!t || !type.isDouble())
            return std::nullopt;
        typeValue = int(*t);
    }
    const QJsonValue ts = entry.value(QLatin1String("timestamp"));
    if (!ts.isUndefined() && !ts.isNull()) {
        if (!ts.isDouble())
            return std::nullopt;
        r.time = integerOf(ts).value_or(0);
    }
    const QJsonValue idValue = entry.value(QLatin1String("ID"));
    const QString entryId = (idValue.isUndefined() || idValue.isNull()) ? QString() : textOf(idValue);
    const bool isBot = role.toString() == QLatin1String("bot");
    const SceneRole *speaker = nullptr;
    for (const SceneRole &candidate : sceneRoles) {
        if (!entryId.isEmpty() && candidate.botId == entryId) {
            speaker = &candidate;
            break;
        }
    }
    r.avatar = speaker ? speaker->avatar : chatAvatar;
    r.nickName = speaker ? speaker->name : QString();
    r.sender = isBot ? chatId : userId;
    r.isAIMessage = isBot;
    r.msgType = typeValue == 1 ? QStringLiteral("tip") : QStringLiteral("text");
    return r;
}

bool showTimeLine(const QList<AiChatRecord> &list, int index)
{
    if (index < 0 || index >= list.size())
        return false;
    if (index == list.size() - 1)
        return true;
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
    const bool mine = m.sender == userId && !m.isAIMessage;
    return !mine && m.isAIMessage;
}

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

double lowestPercent(double H, double B)
{
    if (H <= 0)
        return 0;
    return (100.0 - 100.0 * B / H) * 1.075;
}

double lowestDistance(double H, double B)
{
    return H * lowestPercent(H, B) / 100.0 * 0.99999;
}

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

bool initialShowList(double T, double H, double B)
{
    if (H <= 0)
        return true;
    return !(100.0 * T / H > 0.9 * lowestPercent(H, B));
}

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
    return secs / 86400 < 7;
}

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

} // namespace AiChatRules
