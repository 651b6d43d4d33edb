#include "models/scene_records.h"

#include <algorithm>

#include "models/bot_records.h"

namespace {
// "list": null or missing gives none; otherwise every element must convert.
template <typename T>
void readList(TNJsonReader &r, QList<T> &out)
{
    const TNJson &list = r.value("list");
    if (list.is_null())
        return;
    if (!list.is_array()) {
        r.fail(QStringLiteral("\"list\" must be an array"));
        return;
    }
    for (const TNJson &e : list) {
        QString why;
        if (!e.is_object()) {
            r.fail(QStringLiteral("\"list\" entries must be objects"));
            return;
        }
        const auto item = T::fromJson(e, &why);
        if (!item) {
            r.fail(QStringLiteral("list entry: ") + why);
            return;
        }
        out.append(*item);
    }
}
} // namespace

std::optional<TNSceneItem> TNSceneItem::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNSceneItem s;
    s.multiID = r.text("Multi_ID", QStringLiteral(""));
    s.name = r.text("Name", QStringLiteral(""));
    s.desc = r.text("Desc", QStringLiteral(""));
    s.bg = r.text("Bg", QStringLiteral(""));
    s.botID = r.textOrNullString("Bot_ID");
    s.belong = r.textOrNullString("Belong");
    s.avatar = r.textOrNullString("Avator");
    s.public_ = r.textOrNullString("Public");
    s.authorid = r.textOrNullString("Author_ID");
    return tnFinish(r, std::move(s), error);
}

TNJson TNSceneItem::toJson() const
{
    TNJson j = TNJson::object();
    j["Multi_ID"] = tnText(multiID);
    j["Name"] = tnText(name);
    j["Desc"] = tnText(desc);
    j["Bg"] = tnText(bg);
    j["Bot_ID"] = tnText(botID);
    j["Belong"] = tnText(belong);
    j["Avator"] = tnText(avatar);
    j["Public"] = tnText(public_);
    j["Author_ID"] = tnText(authorid);
    return j;
}

std::optional<TNSceneListData> TNSceneListData::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNSceneListData d;
    d.code = r.requiredInteger("code");
    readList(r, d.list);
    return tnFinish(r, std::move(d), error);
}

TNJson TNSceneListData::toJson() const
{
    TNJson j = TNJson::object();
    j["code"] = code;
    TNJson items = TNJson::array();
    for (const TNSceneItem &s : list)
        items.push_back(s.toJson());
    j["list"] = items;
    return j;
}

std::optional<SceneInfo> SceneInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    SceneInfo s;
    const QString null = QStringLiteral("null");
    s.multiID = r.textForm("Multi_ID", null);
    s.authorID = r.textForm("Author_ID", null);
    s.category1 = r.textForm("Category_1", null);
    s.category2 = r.textForm("Category_2", null);
    if (const auto tag = tnDecodeTag(r.value("Tag")))
        s.tag = *tag;
    else
        r.fail(QStringLiteral("\"Tag\" text must hold JSON"));
    s.name = r.textForm("Name", null);
    s.desc = r.textForm("Desc", null);
    s.bg = r.textForm("Bg", null);
    return tnFinish(r, std::move(s), error);
}

std::optional<SceneDetailInfo> SceneDetailInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    r.requiredInteger("code");
    SceneDetailInfo d;
    const TNJson &info = r.value("info");
    if (!info.is_object())
        r.fail(QStringLiteral("\"info\" must be an object"));
    else if (r.ok()) {
        QString why;
        const auto scene = SceneInfo::fromJson(info, &why);
        if (scene)
            d.info = *scene;
        else
            r.fail(QStringLiteral("info: ") + why);
    }
    return tnFinish(r, std::move(d), error);
}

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
    if (ai.is_object()) {
        QString why;
        s.aiInfo = AIInfo::fromJson(ai, &why);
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
    r.requiredInteger("code");
    SceneStorylineInfo d;
    if (r.ok())
        tnReadInfo(r, d.info);
    return tnFinish(r, std::move(d), error);
}

std::optional<SceneStoryItem> SceneStoryItem::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    SceneStoryItem s;
    const QString empty = QStringLiteral("");
    s.multiID = r.textForm("Multi_ID", empty);
    s.index = r.textForm("Index", empty);
    s.name = r.textForm("Name", empty);
    s.desc = r.textForm("Desc", empty);
    s.bg = r.textForm("Bg", empty);
    s.sort = r.textForm("Sort", empty);
    s.dateActive = r.textForm("Date_Active", empty);
    s.order = r.textForm("Order", empty);
    return tnFinish(r, std::move(s), error);
}

std::optional<SceneDetailStoryList> SceneDetailStoryList::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    r.integerOrAbsent("code");
    SceneDetailStoryList d;
    readList(r, d.list);
    return tnFinish(r, std::move(d), error);
}

void SceneDetailStoryList::sort()
{
    std::stable_sort(list.begin(), list.end(), [](const SceneStoryItem &a, const SceneStoryItem &b) {
        return tnStorylineBefore(tnStorylineNumber(a.order), tnStorylineNumber(a.index), tnStorylineNumber(b.order),
                                 tnStorylineNumber(b.index));
    });
}
