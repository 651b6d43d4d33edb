/*
 * Turns AI messages between JSON and typed records and writes the text of a request. Both message
 * types read the same way: fromText parses the text to an object, fromJson fills the record, and
 * the shared helpers reject the whole message when a text member has the wrong type. Members such
 * as AIType and usage stay raw JSON values, so toJson can write them back as they came, and the
 * Text getters convert them on demand. Requests are only written, by a separate hand-built path.
 */
#include "models/ai_message.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

#include "foundation/tn_json.h"

namespace AIMessageFormat {

QString aiAccount()
{
    return QStringLiteral("@RBT#AI");
}

const QStringList &commands()
{
    static const QStringList list{reset, resetNow, resetStart, openChatting, regenerate};
    return list;
}

bool isCommand(const QString &content)
{
    // The whole content must equal a command, case included; a command inside a longer text does
    // not count.
    return commands().contains(content);
}

std::pair<std::optional<QString>, std::optional<QString>> parseState(const QString &state)
{
    // The state has the form "{emotion}{dress}". Anything else gives two absent values rather than
    // an error, so a message with a plain state still parses.
    if (state.size() < 2 || !state.startsWith(QLatin1Char('{')) || !state.endsWith(QLatin1Char('}')))
        return {std::nullopt, std::nullopt};
    // Dropping the outer braces leaves one "}{" between the parts: "{happy}{red}" becomes
    // "happy}{red" and splits into "happy" and "red". "{happy}" gives one part and "{a}{b}{c}"
    // three, so both are refused, while "{}{}" gives two empty but present texts.
    const QStringList parts = state.mid(1, state.size() - 2).split(QStringLiteral("}{"));
    if (parts.size() != 2)
        return {std::nullopt, std::nullopt};
    return {parts.at(0), parts.at(1)};
}

QString kindOf(const QJsonValue &contentType)
{
    const QString type = TNJsonUtil::textFormOrAbsent(contentType).value_or(QString());
    if (type == QLatin1String("1"))
        return QStringLiteral("text");
    if (type == QLatin1String("2"))
        return QStringLiteral("tip");
    if (type == QLatin1String("3"))
        return QStringLiteral("alert");
    // An unknown or absent type has an empty kind, so isAlert is false for it.
    return QString();
}

bool isAlert(const QJsonValue &contentType)
{
    return kindOf(contentType) == QLatin1String("alert");
}

ReplyTime replyTime(const QJsonValue &msgTime)
{
    ReplyTime t;
    // Kept apart from seconds so that a message without a time can be told from one whose time is
    // zero.
    t.present = !msgTime.isUndefined() && !msgTime.isNull();
    if (t.present)
        t.seconds = TNJsonUtil::wholeNumber(msgTime);
    return t;
}

QString unreadStoreKeyOf(const QString &userID)
{
    // Each user gets a separate store entry: the shared key, a dash, then the user's ID.
    return unreadStoreKey + QLatin1Char('-') + userID;
}

QString unreadKey(const QString &chatType, const QString &id)
{
    return chatType + id;
}

} // namespace AIMessageFormat

namespace {
// Reads a text member: absent when missing or null; false when another type.
bool readText(const QJsonObject &json, const QString &key, std::optional<QString> *out)
{
    // A missing key reads as undefined, which is handled like an explicit null.
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull()) {
        *out = std::nullopt;
        return true;
    }
    // Nothing is converted here: a content of 5 instead of "5" fails the read, and *out keeps its
    // earlier value.
    if (!value.isString())
        return false;
    *out = value.toString();
    return true;
}

// The text members every AI message carries ("state" reads as empty when absent); false when
// one of them is not text.
template <typename Message>
bool readMessageTexts(const QJsonObject &json, Message &m)
{
    // Read through a local optional because the record's state is a plain string, which cannot
    // show absence. The reads stop at the first failure and can leave m partly filled, so callers
    // drop the record when this returns false.
    std::optional<QString> state;
    if (!readText(json, QStringLiteral("content"), &m.content) || !readText(json, QStringLiteral("state"), &state)
        || !readText(json, QStringLiteral("AI_MsgID"), &m.AI_MsgID)
        || !readText(json, QStringLiteral("typeDetail"), &m.typeDetail))
        return false;
    m.state = state.value_or(QString());
    return true;
}

QJsonValue textOrNull(const std::optional<QString> &value)
{
    // An absent text is written as null, so its key still appears in the output.
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue keptOrNull(const QJsonValue &value)
{
    // Inserting an undefined value into a QJsonObject removes the key; turning it into null keeps
    // the member in the output.
    return value.isUndefined() ? QJsonValue() : value;
}

std::optional<QJsonObject> objectOf(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON whose top level is an array is refused too, since the readers need named members.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}
}

std::optional<AIMessage> AIMessage::fromJson(const QJsonObject &json)
{
    AIMessage m;
    m.AIType = json.value(QStringLiteral("AIType"));
    m.botID = TNJsonUtil::textForm(json.value(QStringLiteral("botID")));
    const QJsonValue index = json.value(QStringLiteral("indexID"));
    // A missing or null index counts as "1". SceneAIMessage has no such default and leaves its
    // indexID absent.
    m.indexID = index.isUndefined() || index.isNull() ? QStringLiteral("1") : TNJsonUtil::textForm(index);
    m.usage = json.value(QStringLiteral("usage"));
    m.contentType = json.value(QStringLiteral("contentType"));
    if (!readMessageTexts(json, m))
        return std::nullopt;
    m.AI_MsgTime = json.value(QStringLiteral("AI_MsgTime"));
    // Must follow readMessageTexts, which fills m.state. The emotion and dress come only from the
    // state: members of those names in the JSON are not read, although toJson writes them.
    const auto parsed = AIMessageFormat::parseState(m.state);
    m.emotion = parsed.first;
    m.dress = parsed.second;
    return m;
}

std::optional<AIMessage> AIMessage::fromText(const QString &text)
{
    const auto object = objectOf(text);
    // Text that is not a JSON object and an object with a badly typed text member both end as
    // nullopt, so the caller cannot tell them apart.
    return object ? fromJson(*object) : std::nullopt;
}

QJsonObject AIMessage::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("AIType"), keptOrNull(AIType));
    json.insert(QStringLiteral("botID"), botID);
    json.insert(QStringLiteral("indexID"), indexID);
    json.insert(QStringLiteral("contentType"), keptOrNull(contentType));
    json.insert(QStringLiteral("content"), textOrNull(content));
    json.insert(QStringLiteral("usage"), keptOrNull(usage));
    json.insert(QStringLiteral("state"), state);
    json.insert(QStringLiteral("AI_MsgID"), textOrNull(AI_MsgID));
    json.insert(QStringLiteral("AI_MsgTime"), keptOrNull(AI_MsgTime));
    json.insert(QStringLiteral("emotion"), textOrNull(emotion));
    json.insert(QStringLiteral("dress"), textOrNull(dress));
    json.insert(QStringLiteral("typeDetail"), textOrNull(typeDetail));
    return json;
}

QString AIMessage::contentTypeText() const
{
    return TNJsonUtil::textFormOrAbsent(contentType).value_or(QString());
}

QString AIMessage::usageText() const
{
    return TNJsonUtil::textFormOrAbsent(usage).value_or(QString());
}

QString AIMessage::aiTypeText() const
{
    return TNJsonUtil::textFormOrAbsent(AIType).value_or(QString());
}

QString SceneAIMessage::contentTypeText() const
{
    return TNJsonUtil::textFormOrAbsent(contentType).value_or(QString());
}

QString SceneAIMessage::usageText() const
{
    return TNJsonUtil::textFormOrAbsent(usage).value_or(QString());
}

std::optional<SceneAIMessage> SceneAIMessage::fromJson(const QJsonObject &json)
{
    SceneAIMessage m;
    // The three IDs stay optional here, unlike in AIMessage, so an absent one goes back out as
    // null instead of as an empty or default text.
    auto textFormOrAbsent = [&](const QString &key) { return TNJsonUtil::textFormOrAbsent(json.value(key)); };
    m.AIType = json.value(QStringLiteral("AIType"));
    m.botID = textFormOrAbsent(QStringLiteral("botID"));
    m.charID = textFormOrAbsent(QStringLiteral("charID"));
    m.indexID = textFormOrAbsent(QStringLiteral("indexID"));
    m.contentType = json.value(QStringLiteral("contentType"));
    m.usage = json.value(QStringLiteral("usage"));
    m.AI_MsgTime = json.value(QStringLiteral("AI_MsgTime"));
    // The state is kept as text only; this type does not split it into emotion and dress.
    if (!readMessageTexts(json, m))
        return std::nullopt;
    return m;
}

std::optional<SceneAIMessage> SceneAIMessage::fromText(const QString &text)
{
    const auto object = objectOf(text);
    return object ? fromJson(*object) : std::nullopt;
}

QJsonObject SceneAIMessage::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("AIType"), keptOrNull(AIType));
    json.insert(QStringLiteral("botID"), textOrNull(botID));
    json.insert(QStringLiteral("charID"), textOrNull(charID));
    json.insert(QStringLiteral("indexID"), textOrNull(indexID));
    json.insert(QStringLiteral("contentType"), keptOrNull(contentType));
    json.insert(QStringLiteral("content"), textOrNull(content));
    json.insert(QStringLiteral("usage"), keptOrNull(usage));
    json.insert(QStringLiteral("state"), state);
    json.insert(QStringLiteral("AI_MsgID"), textOrNull(AI_MsgID));
    json.insert(QStringLiteral("AI_MsgTime"), keptOrNull(AI_MsgTime));
    json.insert(QStringLiteral("typeDetail"), textOrNull(typeDetail));
    return json;
}

QString AIRequest::toText() const
{
    // A JSON object keeps its members sorted, so the fixed order is written out by hand; each
    // value is encoded by the JSON writer.
    auto encode = [](const QJsonValue &value) {
        // QJsonDocument takes only an array or object at the top level, so the value is wrapped in
        // an array and the brackets are cut off: "hi" is written as ["hi"] and comes back as "hi"
        // with its quotes and any escapes. Compact output matters, because indented output would
        // leave line breaks around the value.
        QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
        return text.mid(1, text.size() - 2);
    };
    // The list order is the order in the text. An empty language and an absent botList are written
    // as null, so their keys are still sent, and contentType is fixed at 1, which kindOf reads as
    // "text".
    const QList<QPair<QString, QJsonValue>> members{
        {QStringLiteral("language"), language.isEmpty() ? QJsonValue() : QJsonValue(language)},
        {QStringLiteral("platform"), platform},
        {QStringLiteral("AIType"), AIType},
        {QStringLiteral("content"), content},
        {QStringLiteral("botID"), botID},
        {QStringLiteral("botList"), botList ? QJsonValue(*botList) : QJsonValue()},
        {QStringLiteral("contentType"), 1},
        {QStringLiteral("msgID"), msgID},
    };
    QStringList parts;
    // Keys go through the same encoder to get their quotes. With an empty language the text starts
    // {"language":null,"platform": and has no spaces between members.
    for (const auto &member : members)
        parts.append(encode(member.first) + QLatin1Char(':') + encode(member.second));
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}
