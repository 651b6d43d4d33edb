/*
 * Reads the answers about official characters and converts their stored display state. Two styles
 * of reading meet here: listOf and the reader's required calls refuse a whole answer over one bad
 * value, while scalarText, localizedMap, flag and looseInteger turn bad values into empty text,
 * empty maps, false or 0. Errors travel upwards: the message of an inner record lands in why, goes
 * to the outer reader through r.fail, and the outcome is settled in tnFinish.
 */
#include "models/official_bot_models.h"

#include "foundation/language.h"
#include "models/ai_message.h"

// The list is built once, on the first call, and the returned reference stays valid afterwards.
// knownExpression compares with these exact lower-case words.
const QStringList &OfficialBotLooks::emotions()
{
    static const QStringList list = {QStringLiteral("normal"), QStringLiteral("happy"), QStringLiteral("sad"),
                                     QStringLiteral("angry"), QStringLiteral("scared"), QStringLiteral("disdainful"),
                                     QStringLiteral("shy")};
    return list;
}

const QStringList &OfficialBotLooks::dresses()
{
    static const QStringList list = {QStringLiteral("dressed"), QStringLiteral("naked")};
    return list;
}

std::optional<std::pair<QString, QString>> OfficialBotLooks::knownExpression(const QString &state)
{
    // Both parts must be found and known: "{happy}{dressed}" gives happy and dressed, but an
    // emotion outside the list gives none even if the dress is known.
    const auto [emotion, dress] = AIMessageFormat::parseState(state);
    if (!emotion || !dress || !emotions().contains(*emotion) || !dresses().contains(*dress))
        return std::nullopt;
    return std::make_pair(*emotion, *dress);
}

namespace {
bool flag(const TNJson &value)
{
    // Accepts the number 1 as well as the text "1"; another number, such as 2, counts as false.
    return !value.is_null() && TNJsonUtil::textForm(value) == QLatin1String("1");
}

qint64 looseInteger(const TNJson &value)
{
    if (TNJsonUtil::isInteger(value))
        return value.get<qint64>();
    if (value.is_null())
        return 0;
    // Text such as "12" gives 12; text that is no whole number gives 0, which the caller cannot
    // tell from a real 0.
    bool ok = false;
    const qint64 n = TNJsonUtil::textForm(value).toLongLong(&ok);
    return ok ? n : 0;
}

// An optional array of records; absent or null gives an empty list.
template <typename T>
QList<T> listOf(TNJsonReader &r, const char *key)
{
    QList<T> out;
    const TNJson &v = r.value(key);
    if (v.is_null())
        return out;
    if (!v.is_array()) {
        r.fail(QStringLiteral("\"%1\" must be an array").arg(QLatin1String(key)));
        return out;
    }
    // All or nothing: the first bad item fails the reader and throws away the records gathered so
    // far. With two good items and a bad third, the result is empty, not two.
    for (const TNJson &item : v) {
        QString why;
        const auto record = item.is_object() ? T::fromJson(item, &why) : std::nullopt;
        if (!record) {
            r.fail(why.isEmpty() ? QStringLiteral("\"%1\" holds a non-object").arg(QLatin1String(key)) : why);
            return {};
        }
        out.append(*record);
    }
    return out;
}
}

std::optional<OfficialBot> OfficialBot::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    OfficialBot b;
    b.ID = TNJsonUtil::toVariant(r.value("ID"));
    b.Bot_ID = TNJsonUtil::toVariant(r.value("Bot_ID"));
    b.name = r.requiredText("Name");
    // The value is not stored, but the call still makes an item without "Author" fail.
    r.requiredText("Author");
    b.bg = r.requiredText("Bg");
    b.cover = r.requiredText("Cover");
    b.avatar = r.requiredText("Avator");
    b.tokensAll = r.textOrNullString("Tokens_All");
    b.isNew = flag(r.value("isNew"));
    b.isCollaborative = flag(r.value("isCollaborative"));
    return tnFinish(r, std::move(b), error);
}

std::optional<OfficialBotShowListResponse> OfficialBotShowListResponse::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    OfficialBotShowListResponse resp;
    resp.list = listOf<OfficialBot>(r, "list");
    return tnFinish(r, std::move(resp), error);
}

// Bad members become 0 rather than an error, so listOf refuses a rank item just for not being an
// object.
std::optional<BotRank> BotRank::fromJson(const TNJson &json, QString *)
{
    TNJsonReader r(json);
    return BotRank{looseInteger(r.value("Bot_ID")), looseInteger(r.value("Exp"))};
}

std::optional<StoryItem> StoryItem::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    StoryItem item;
    // An absent or null member leaves its map empty; any other value that is not an object fails
    // the chapter and, through listOf, the whole profile.
    for (auto [key, into] : {std::pair{"name", &item.name}, std::pair{"desc", &item.desc}}) {
        const TNJson &v = r.value(key);
        if (v.is_object())
            *into = TNJsonUtil::toVariant(v).toMap();
        else if (!v.is_null())
            r.fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
    }
    const TNJson &index = r.value("index");
    item.index = index.is_null() ? QString() : TNJsonUtil::textForm(index);
    item.limit = looseInteger(r.value("limit"));
    return tnFinish(r, std::move(item), error);
}

QString StoryItem::localized(const QVariantMap &text, const QString &languageCode)
{
    // An unknown code gives an invalid QVariant, which fails the type test below, as does a number
    // stored in place of text.
    const QVariant v = text.value(languageCode);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

namespace {
// A scalar member as text; "" when absent, null, an array or an object.
QString scalarText(const TNJsonReader &r, const char *key)
{
    const TNJson &v = r.value(key);
    if (v.is_null() || v.is_array() || v.is_object())
        return QString();
    return TNJsonUtil::textForm(v);
}

// A language map; empty when the member is not an object.
QVariantMap localizedMap(const TNJsonReader &r, const char *key)
{
    const TNJson &v = r.value(key);
    return v.is_object() ? TNJsonUtil::toVariant(v).toMap() : QVariantMap();
}
}

std::optional<RelationItem> RelationItem::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    RelationItem item;
    item.id = scalarText(r, "ID");
    item.name = localizedMap(r, "name");
    item.desc = localizedMap(r, "desc");
    return tnFinish(r, std::move(item), error);
}

QVariantMap RelationItem::toMap() const
{
    return {{QStringLiteral("ID"), id}, {QStringLiteral("name"), name}, {QStringLiteral("desc"), desc}};
}

RelationItem RelationItem::fromMap(const QVariantMap &map)
{
    RelationItem item;
    const QVariant id = map.value(QStringLiteral("ID"));
    // Going through JSON gives the text form, so a map that holds the ID as a number works like
    // one made by toMap.
    item.id = id.isValid() && !id.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(id)) : QString();
    item.name = map.value(QStringLiteral("name")).toMap();
    item.desc = map.value(QStringLiteral("desc")).toMap();
    return item;
}

std::optional<CharacterInfo> CharacterInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    CharacterInfo info;
    // The one strict member: a bad chapter fails the profile. The members below cannot, as their
    // helpers do not report failures.
    info.story = listOf<StoryItem>(r, "story");
    info.bg = scalarText(r, "bg");
    info.avator = scalarText(r, "avator");
    info.author = scalarText(r, "author");
    info.age = scalarText(r, "age");
    info.height = scalarText(r, "height");
    info.weight = scalarText(r, "weight");
    info.name = localizedMap(r, "name");
    info.desc = localizedMap(r, "desc");
    info.region = localizedMap(r, "region");
    info.species = localizedMap(r, "species");
    // Relations that are not objects are skipped.
    const TNJson &relations = r.value("relation");
    if (relations.is_array()) {
        for (const TNJson &item : relations) {
            if (!item.is_object())
                continue;
            if (auto relation = RelationItem::fromJson(item))
                info.relation.append(*relation);
        }
    }
    return tnFinish(r, std::move(info), error);
}

std::optional<OfficialCharacterModel> OfficialCharacterModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    OfficialCharacterModel model;
    const TNJson &list = r.value("list");
    // An absent or null "list" is accepted and leaves model.list unset, so a successful result
    // does not prove that there is a profile.
    if (list.is_object()) {
        QString why;
        model.list = CharacterInfo::fromJson(list, &why);
        if (!model.list)
            r.fail(why);
    } else if (!list.is_null()) {
        r.fail(QStringLiteral("\"list\" must be an object"));
    }
    return tnFinish(r, std::move(model), error);
}

std::optional<BotRankResponse> BotRankResponse::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    BotRankResponse resp;
    resp.list = listOf<BotRank>(r, "list");
    return tnFinish(r, std::move(resp), error);
}

std::optional<OfficialBotState> OfficialBotState::fromJson(const TNJson &json, QString *error)
{
    // Tested before the reader is made, so that data of the wrong kind gets this message and not
    // one about a missing member.
    if (!json.is_object()) {
        tnSetError(error, QStringLiteral("state must be an object"));
        return std::nullopt;
    }
    TNJsonReader r(json);
    OfficialBotState s;
    s.botId = r.requiredInteger("botId");
    s.index = r.requiredInteger("index");
    // Any text is accepted here; the names are not compared with OfficialBotLooks.
    s.emotion = r.requiredText("emotion");
    s.dress = r.requiredText("dress");
    return tnFinish(r, std::move(s), error);
}

TNJson OfficialBotState::toJson() const
{
    TNJson j = TNJson::object();
    j["botId"] = botId;
    j["index"] = index;
    j["emotion"] = TNJsonUtil::toStd(emotion);
    j["dress"] = TNJsonUtil::toStd(dress);
    return j;
}

QString OfficialBotState::storeKey(qint64 botId, qint64 index)
{
    // Character 12 in storyline 3 gives "bot_state_12_3". The underscore between the numbers keeps
    // that pair apart from 1 and 23.
    return QStringLiteral("bot_state_%1_%2").arg(botId).arg(index);
}
