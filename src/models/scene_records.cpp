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
