/*
 * Turns list answers into records, and records into the maps that rows use. The list wrappers go
 * through readList, which hands each object to the record's own fromJson, where the members are
 * read as text. A null QString marks an absent member, and putText carries that mark into a map as
 * an invalid QVariant. The wrappers ignore their error argument and return a value in every case,
 * so a malformed answer looks the same as an empty list.
 */
#include "models/discovery_records.h"

#include "models/tn_json_members.h"

namespace {

// Item needs a static fromJson that returns the record itself, not an optional. Order and
// duplicates stay as they arrive; an array of an object, the number 5 and another object gives two
// records.
template <typename Item>
QList<Item> readList(const TNJson &json)
{
    QList<Item> out;
    if (!json.is_object())
        return out;
    const auto it = json.find("list");
    if (it == json.end() || !it->is_array())
        return out;
    for (const TNJson &item : *it) {
        if (item.is_object())
            out.append(Item::fromJson(item));
    }
    return out;
}

// The key is inserted even for an absent value, so a reader of the map can tell null from text
// that is present but empty.
void putText(QVariantMap &map, const char *key, const QString &value)
{
    map.insert(QLatin1String(key), value.isNull() ? QVariant() : QVariant(value));
}
}

tn_custom_list_newest tn_custom_list_newest::fromJson(const TNJson &item)
{
    tn_custom_list_newest out;
    out.botID = TNJsonMembers::text(item, "Bot_ID");
    out.name = TNJsonMembers::text(item, "Name");
    out.desc = TNJsonMembers::text(item, "Desc");
    out.avator = TNJsonMembers::text(item, "Avator");
    out.authorID = TNJsonMembers::text(item, "Author_ID");
    out.public_ = TNJsonMembers::text(item, "Public");
    out.gender = TNJsonMembers::text(item, "Gender");
    return out;
}

QVariantMap tn_custom_list_newest::rowMap() const
{
    // Starting from toMap keeps the five shared keys the same in both maps.
    QVariantMap map = toMap();
    putText(map, "Public", public_);
    putText(map, "Gender", gender);
    return map;
}

TNJson tn_custom_list_newest::toJson() const
{
    TNJson out = TNJson::object();
    out["Bot_ID"] = tnText(botID);
    out["Name"] = tnText(name);
    out["Desc"] = tnText(desc);
    out["Avator"] = tnText(avator);
    out["Author_ID"] = tnText(authorID);
    return out;
}

QVariantMap tn_custom_list_newest::toMap() const
{
    QVariantMap map;
    putText(map, "Bot_ID", botID);
    putText(map, "Name", name);
    putText(map, "Desc", desc);
    putText(map, "Avator", avator);
    putText(map, "Author_ID", authorID);
    return map;
}

// Reverses toMap, with null values coming back as null strings. public_ and gender are not read,
// so they stay null even when the map came from rowMap.
tn_custom_list_newest tn_custom_list_newest::fromMap(const QVariantMap &map)
{
    const auto text = [&map](const char *key) {
        const QVariant v = map.value(QLatin1String(key));
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    };
    tn_custom_list_newest out;
    out.botID = text("Bot_ID");
    out.name = text("Name");
    out.desc = text("Desc");
    out.avator = text("Avator");
    out.authorID = text("Author_ID");
    return out;
}

std::optional<TNCustomListNewest> TNCustomListNewest::fromJson(const TNJson &json, QString *)
{
    return TNCustomListNewest{readList<tn_custom_list_newest>(json)};
}

std::optional<TNbotRankListItemData> TNbotRankListItemData::fromJson(const TNJson &json, QString *)
{
    return TNbotRankListItemData{readList<BotInfo>(json)};
}

TNSceneItem TNSceneItem::fromJson(const TNJson &item)
{
    TNSceneItem out;
    out.multiID = TNJsonMembers::text(item, "Multi_ID");
    out.name = TNJsonMembers::text(item, "Name");
    out.desc = TNJsonMembers::text(item, "Desc");
    out.bg = TNJsonMembers::text(item, "Bg");
    out.botID = TNJsonMembers::text(item, "Bot_ID");
    out.belong = TNJsonMembers::text(item, "Belong");
    out.avator = TNJsonMembers::text(item, "Avator");
    out.public_ = TNJsonMembers::text(item, "Public");
    out.authorID = TNJsonMembers::text(item, "Author_ID");
    return out;
}

// Leaves out botID, belong, avator and public_, which rowMap adds.
QVariantMap TNSceneItem::toMap() const
{
    QVariantMap map;
    putText(map, "Multi_ID", multiID);
    putText(map, "Name", name);
    putText(map, "Desc", desc);
    putText(map, "Bg", bg);
    putText(map, "Author_ID", authorID);
    return map;
}

QVariantMap TNSceneItem::rowMap() const
{
    QVariantMap map = toMap();
    putText(map, "Bot_ID", botID);
    putText(map, "Belong", belong);
    putText(map, "Avator", avator);
    putText(map, "Public", public_);
    return map;
}

std::optional<TNSceneListData> TNSceneListData::fromJson(const TNJson &json, QString *)
{
    return TNSceneListData{readList<TNSceneItem>(json)};
}

BotData BotData::fromJson(const TNJson &item)
{
    BotData out;
    out.id = TNJsonMembers::text(item, "Bot_ID");
    // "Multi_ID" is tried just when "Bot_ID" reads as absent, so an item that carries both keeps
    // "Bot_ID".
    if (out.id.isNull())
        out.id = TNJsonMembers::text(item, "Multi_ID");
    out.name = TNJsonMembers::text(item, "Name");
    out.desc = TNJsonMembers::text(item, "Desc");
    out.bg = TNJsonMembers::text(item, "Bg");
    out.sort = TNJsonMembers::text(item, "Sort");
    out.index = TNJsonMembers::text(item, "Index");
    out.order = TNJsonMembers::text(item, "Order");
    out.dateActive = TNJsonMembers::text(item, "Date_Active");
    return out;
}

// Gives a storyline from this source the same shape as one read by BotData::fromJson, with multiID
// as the id. A field added to BotData has to be copied here and in BotData::toMap too, or it is
// lost on the way.
BotData SceneStoryItem::toBotData() const
{
    BotData out;
    out.id = multiID;
    out.name = name;
    out.desc = desc;
    out.bg = bg;
    out.sort = sort;
    out.index = index;
    out.order = order;
    out.dateActive = dateActive;
    return out;
}

// Unlike the maps above, this one is keyed by the C++ field names and stores absent members as
// QString values, not as invalid QVariants.
QVariantMap BotData::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("id"), id);
    map.insert(QStringLiteral("name"), name);
    map.insert(QStringLiteral("desc"), desc);
    map.insert(QStringLiteral("bg"), bg);
    map.insert(QStringLiteral("sort"), sort);
    map.insert(QStringLiteral("index"), index);
    map.insert(QStringLiteral("order"), order);
    map.insert(QStringLiteral("dateActive"), dateActive);
    return map;
}

std::optional<TNBotStoryLineItemData> TNBotStoryLineItemData::fromJson(const TNJson &json, QString *)
{
    return TNBotStoryLineItemData{readList<BotData>(json)};
}

bool tnIsBlockedAuthor(const QString &authorID, const QVariantList &blocked)
{
    if (authorID.isNull())
        return false;
    // Blocked IDs may be numbers or text, so each is turned into text first: 42 matches the author
    // "42", but not the author "042".
    for (const QVariant &id : blocked) {
        if (TNJsonUtil::textForm(TNJsonUtil::fromVariant(id)) == authorID)
            return true;
    }
    return false;
}

