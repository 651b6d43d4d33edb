/*
 * Turns scene JSON into records under two policies. AIInfo, StoryLineInfo and SceneStorylineInfo
 * read through a TNJsonReader and leave the choice between record and error to tnFinish; SceneInfo
 * and SceneStoryItem read through scalarText, which replaces unusable members with a fallback
 * text. The wrappers around the card and the storyline list check only the outer shape and pass
 * the inner objects on. SceneDetailConfig instead carries a page argument into a QVariantMap and
 * back.
 */
#include "models/scene_records.h"

std::optional<AIInfo> AIInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    AIInfo a;
    a.aiGoes = r.requiredText("AI_goes");
    a.aiStyle = r.requiredText("AI_style");
    a.aiStartUp = r.requiredText("AI_startUp");
    a.aiBackStory = r.requiredText("AI_backStory");
    a.aiWorldview = r.requiredText("AI_worldview");
    return tnFinish(r, std::move(a), error);
}

QVariantList StoryLineInfo::roleIds() const
{
    // A list that is already decoded is returned directly. Text is decoded again on each call, as
    // the record keeps no decoded copy.
    if (botlist.typeId() == QMetaType::QVariantList)
        return botlist.toList();
    if (botlist.typeId() != QMetaType::QString)
        return {};
    const auto decoded = TNJsonUtil::parse(botlist.toString());
    if (!decoded || !decoded->is_array())
        return {};
    return TNJsonUtil::toVariant(*decoded).toList();
}

std::optional<StoryLineInfo> StoryLineInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    StoryLineInfo s;
    s.multiID = r.textOrNullString("Multi_ID");
    s.botlist = r.variant("Botlist");
    s.category1 = r.textOrNullString("Category_1");
    s.category2 = r.textOrNullString("Category_2");
    s.name = r.textOrNullString("Name");
    s.desc = r.textOrNullString("Desc");
    s.bg = r.textOrNullString("Bg");
    const TNJson &ai = r.value("AI_Info");
    // An object must convert fully, while null, a missing member or empty text leaves aiInfo
    // unset. Any other kind, such as a number or an array, fails the storyline.
    if (ai.is_object()) {
        QString why;
        s.aiInfo = AIInfo::fromJson(ai, &why);
        // The nested failure is passed to the outer reader with a prefix, so the final error shows
        // which level it came from.
        if (!s.aiInfo)
            r.fail(QStringLiteral("AI_Info: ") + why);
    } else if (!(ai.is_null() || (ai.is_string() && ai.get<std::string>().empty()))) {
        r.fail(QStringLiteral("\"AI_Info\" must be an object"));
    }
    s.dateActive = r.textOrNullString("Date_Active");
    // Checked, not kept.
    for (const char *key : {"Author_ID", "Order", "Sort", "Public", "Language", "Date_Create", "Date_Publish"})
        r.textOrAbsent(key);
    return tnFinish(r, std::move(s), error);
}

std::optional<SceneStorylineInfo> SceneStorylineInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    // The code must be present as an integer, but its value is neither kept nor compared. If it
    // fails, the info member is not read.
    r.requiredInteger("code");
    SceneStorylineInfo d;
    if (r.ok())
        tnReadInfo(r, d.info);
    return tnFinish(r, std::move(d), error);
}

namespace {
// The text form of a scalar member; `missing` for a missing or null member (or a list, an object).
QString scalarText(const TNJson &object, const char *key, const QString &missing)
{
    // The caller picks the fallback: SceneInfo passes a null QString to mark absence,
    // SceneStoryItem passes "". The end() test must stay first, because the later tests
    // dereference the iterator.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null() || it->is_array() || it->is_object())
        return missing;
    return TNJsonUtil::textForm(*it);
}
}

SceneInfo SceneInfo::fromJson(const TNJson &json)
{
    SceneInfo out;
    if (!json.is_object())
        return out;
    out.multiID = scalarText(json, "Multi_ID", QString());
    out.authorID = scalarText(json, "Author_ID", QString());
    out.category1 = scalarText(json, "Category_1", QString());
    out.category2 = scalarText(json, "Category_2", QString());
    out.name = scalarText(json, "Name", QString());
    out.desc = scalarText(json, "Desc", QString());
    out.bg = scalarText(json, "Bg", QString());
    const auto tag = json.find("Tag");
    if (tag != json.end()) {
        // Text that cannot be decoded stays a string in this copy, so the array test below rejects
        // it and tagIsList stays false. A text holding ["a", 7] gives the tags "a" and "7".
        TNJson list = *tag;
        if (tag->is_string()) {
            if (const auto decoded = TNJsonUtil::parse(TNJsonUtil::fromStd(tag->get<std::string>())))
                list = *decoded;
        }
        if (list.is_array()) {
            // Set before the elements are read, so an empty array still counts as a list and
            // differs from a missing or unreadable tag.
            out.tagIsList = true;
            for (const TNJson &element : list)
                out.tags << (element.is_string() ? TNJsonUtil::fromStd(element.get<std::string>()) : TNJsonUtil::textForm(element));
        }
    }
    return out;
}

std::optional<SceneDetailInfo> SceneDetailInfo::fromJson(const TNJson &json, QString *error)
{
    if (!json.is_object()) {
        tnSetError(error, QStringLiteral("the answer must be an object"));
        return std::nullopt;
    }
    const auto it = json.find("info");
    if (it == json.end() || !it->is_object()) {
        tnSetError(error, QStringLiteral("\"info\" must be an object"));
        return std::nullopt;
    }
    return SceneDetailInfo{SceneInfo::fromJson(*it)};
}

SceneStoryItem SceneStoryItem::fromJson(const TNJson &json)
{
    SceneStoryItem out;
    const QString none = QStringLiteral("");
    if (!json.is_object())
        return out;
    out.multiID = scalarText(json, "Multi_ID", none);
    out.index = scalarText(json, "Index", none);
    out.name = scalarText(json, "Name", none);
    out.desc = scalarText(json, "Desc", none);
    out.bg = scalarText(json, "Bg", none);
    out.sort = scalarText(json, "Sort", none);
    out.dateActive = scalarText(json, "Date_Active", none);
    out.order = scalarText(json, "Order", none);
    return out;
}

// The error parameter is unnamed because no input fails: an answer that is no object, or has no
// "list" array, gives an empty list. Callers cannot tell that from a scene without storylines.
std::optional<SceneDetailStoryList> SceneDetailStoryList::fromJson(const TNJson &json, QString *)
{
    SceneDetailStoryList out;
    if (!json.is_object())
        return out;
    const auto it = json.find("list");
    if (it == json.end() || !it->is_array())
        return out;
    for (const TNJson &item : *it) {
        if (item.is_object())
            out.list.append(SceneStoryItem::fromJson(item));
    }
    return out;
}

QVariantMap SceneDetailConfig::toMap() const
{
    // The type is written as fixed text, which fits an enum with one value. A second value would
    // need handling here and in fromMap, which leaves type at its default.
    return {{QStringLiteral("sceneID"), sceneID},
            {QStringLiteral("previewIsSelf"), previewIsSelf},
            {QStringLiteral("type"), QStringLiteral("check")}};
}

SceneDetailConfig SceneDetailConfig::fromMap(const QVariantMap &map)
{
    SceneDetailConfig config;
    // A missing key gives an invalid QVariant, which reads as an empty ID and as false.
    config.sceneID = map.value(QStringLiteral("sceneID")).toString();
    config.previewIsSelf = map.value(QStringLiteral("previewIsSelf")).toBool();
    return config;
}

QVariantMap SceneDetailConfig::arguments() const
{
    return {{QStringLiteral("scene_detail_config"), toMap()}};
}
