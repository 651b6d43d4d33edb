#include "models/bot_records.h"

#include <algorithm>

std::optional<QVariant> tnDecodeTag(const TNJson &value)
{
    if (!value.is_string())
        return value.is_null() ? QVariant() : TNJsonUtil::toVariant(value);
    const QString text = TNJsonUtil::fromStd(value.get<std::string>());
    if (text.trimmed().isEmpty())
        return QVariant(QVariantList());
    const auto decoded = TNJsonUtil::parse(text);
    if (!decoded)
        return std::nullopt;
    return decoded->is_null() ? QVariant() : TNJsonUtil::toVariant(*decoded);
}

QStringList TNBotDetailInfo::tags() const
{
    QStringList out;
    for (const QVariant &v : tag.toList())
        out << v.toString();
    return out;
}

std::optional<TNBotDetailInfo> TNBotDetailInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNBotDetailInfo b;
    b.botID = r.textOrNullString("Bot_ID");
    b.authorID = r.textOrNullString("Author_ID");
    b.gender = r.textOrNullString("Gender");
    b.category = r.textOrNullString("Category");
    b.category2 = r.textOrNullString("Category2");
    if (const auto tag = tnDecodeTag(r.value("Tag")))
        b.tag = *tag;
    else
        r.fail(QStringLiteral("\"Tag\" text must hold JSON"));
    b.name = r.textOrNullString("Name");
    b.desc = r.textOrNullString("Desc");
    b.avatar = r.textOrNullString("Avator");
    b.bg = r.textOrNullString("Bg");
    b.public_ = r.textOrNullString("Public");
    b.language = r.textOrNullString("Language");
    b.countChat = r.textOrNullString("Count_Chat");
    b.dateCreate = r.textOrNullString("Date_Create");
    b.datePublish = r.textOrNullString("Date_Publish");
    b.dateActive = r.textOrNullString("Date_Active");
    b.aiAll = r.textOrNullString("AI_All");
    b.aiBook = r.variant("AI_Book");
    b.isAll = r.integer("isAll", 0);
    return tnFinish(r, std::move(b), error);
}

TNJson TNBotDetailInfo::toJson() const
{
    TNJson j = TNJson::object();
    j["botID"] = tnText(botID);
    j["Bot_ID"] = tnText(botID);
    j["Author_ID"] = tnText(authorID);
    j["Gender"] = tnText(gender);
    j["Category"] = tnText(category);
    j["Category2"] = tnText(category2);
    j["Tag"] = TNJsonUtil::toText(TNJsonUtil::fromVariant(tag)).toStdString();
    j["Name"] = tnText(name);
    j["Desc"] = tnText(desc);
    j["Avator"] = tnText(avatar);
    j["Bg"] = tnText(bg);
    j["Public"] = tnText(public_);
    j["Language"] = tnText(language);
    j["Count_Chat"] = tnText(countChat);
    j["Date_Create"] = tnText(dateCreate);
    j["Date_Publish"] = tnText(datePublish);
    j["Date_Active"] = tnText(dateActive);
    j["AI_All"] = tnText(aiAll);
    j["AI_Book"] = TNJsonUtil::fromVariant(aiBook);
    j["isAll"] = isAll;
    return j;
}

std::optional<TNBotDEtailTotalModel> TNBotDEtailTotalModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    r.requiredInteger("code");
    TNBotDEtailTotalModel m;
    const TNJson &info = r.value("info");
    if (r.ok() && info.is_object()) {
        QString why;
        m.info = TNBotDetailInfo::fromJson(info, &why);
        if (!m.info)
            r.fail(QStringLiteral("info: ") + why);
    }
    return tnFinish(r, std::move(m), error);
}

const QStringList &StorylineAIInfo::keys()
{
    static const QStringList k = {
        "AI_age", "AI_job", "AI_hate", "AI_name", "AI_race", "AI_dream", "AI_hobby", "AI_house",
        "AI_intro", "AI_items", "AI_gender", "AI_outfit", "AI_secret", "AI_startUp", "AI_morality",
        "AI_pressure", "AI_shortage", "AI_speaking", "AI_backStory", "AI_homeState", "AI_worldview",
        "AI_appearance", "AI_superpower", "AI_personality", "AI_replyFormat", "AI_relation",
        "AI_storyGoes", "AI_goes", "AI_style", "AI_All"};
    return k;
}

QString StorylineAIInfo::relationships() const
{
    const QString home = field(QStringLiteral("AI_homeState"));
    return home.isEmpty() ? field(QStringLiteral("AI_relation")) : home;
}

QString StorylineAIInfo::storyGoes() const
{
    const QString goes = field(QStringLiteral("AI_goes"));
    return goes.isEmpty() ? field(QStringLiteral("AI_storyGoes")) : goes;
}

QString StorylineAIInfo::storyStyle() const
{
    const QString style = field(QStringLiteral("AI_style"));
    return style.isEmpty() ? field(QStringLiteral("AI_personality")) : style;
}

std::optional<StorylineAIInfo> StorylineAIInfo::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    StorylineAIInfo a;
    for (const QString &key : keys()) {
        const QByteArray k = key.toLatin1();
        if (const auto v = r.textOrAbsent(k.constData()))
            a.fields.insert(key, *v);
    }
    a.isAll = r.integer("isAll", 0);
    a.aiBook = r.variant("AI_book");
    return tnFinish(r, std::move(a), error);
}

TNJson StorylineAIInfo::toJson() const
{
    TNJson j = TNJson::object();
    for (const QString &key : keys()) {
        const std::string out = key == QLatin1String("AI_All") ? "AI_all" : key.toStdString();
        j[out] = fields.contains(key) ? TNJson(fields.value(key).toStdString()) : TNJson(nullptr);
    }
    j["isAll"] = isAll;
    j["AI_book"] = TNJsonUtil::fromVariant(aiBook);
    return j;
}

std::optional<StorylineDetailInfoModel> StorylineDetailInfoModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    StorylineDetailInfoModel s;
    s.botID = r.textOrNullString("Bot_ID");
    s.indexID = r.variant("indexID");
    s.authorID = r.textOrNullString("Author_ID");
    s.gender = r.text("Gender", QStringLiteral("2"));
    s.order = r.text("Order", QStringLiteral("1"));
    s.category = r.text("Category", QStringLiteral(""));
    s.tag = r.value("Tag").is_null() ? QVariant(QStringLiteral("")) : r.variant("Tag");
    s.name = r.textOrNullString("Name");
    s.desc = r.textOrNullString("Desc");
    s.avatar = r.textOrNullString("Avator");
    s.bg = r.text("Bg", QStringLiteral(""));
    s.sort = r.text("Sort", QStringLiteral(""));
    const TNJson &ai = r.value("AI_Info");
    if (ai.is_object()) {
        QString why;
        s.aiInfo = StorylineAIInfo::fromJson(ai, &why);
        if (!s.aiInfo)
            r.fail(QStringLiteral("AI_Info: ") + why);
    } else if (!(ai.is_null() || (ai.is_string() && ai.get<std::string>().empty()))) {
        r.fail(QStringLiteral("\"AI_Info\" must be an object"));
    }
    s.public_ = r.text("Public", QStringLiteral(""));
    s.language = r.textOrNullString("Language");
    s.dateCreate = r.textOrNullString("Date_Create");
    s.datePublish = r.textOrNullString("Date_Publish");
    const TNJson &botlist = r.value("Botlist");
    if (!botlist.is_null()) {
        std::optional<TNJson> decoded;
        if (botlist.is_string())
            decoded = TNJsonUtil::parse(TNJsonUtil::fromStd(botlist.get<std::string>()));
        if (decoded && decoded->is_array())
            s.botlist = TNJsonUtil::toVariant(*decoded).toList();
        else
            r.fail(QStringLiteral("\"Botlist\" must be text holding a JSON array"));
    }
    return tnFinish(r, std::move(s), error);
}

TNJson StorylineDetailInfoModel::toJson() const
{
    TNJson j = TNJson::object();
    j["Bot_ID"] = tnText(botID);
    j["indexID"] = TNJsonUtil::fromVariant(indexID);
    j["Author_ID"] = tnText(authorID);
    j["Gender"] = tnText(gender);
    j["Order"] = tnText(order);
    j["Category"] = tnText(category);
    j["Tag"] = TNJsonUtil::fromVariant(tag);
    j["Name"] = tnText(name);
    j["Desc"] = tnText(desc);
    j["Avator"] = tnText(avatar);
    j["Bg"] = tnText(bg);
    j["Sort"] = tnText(sort);
    j["AI_Info"] = aiInfo ? aiInfo->toJson() : TNJson(nullptr);
    j["Public"] = tnText(public_);
    j["Language"] = tnText(language);
    j["Date_Create"] = tnText(dateCreate);
    j["Date_Publish"] = tnText(datePublish);
    j["Botlist"] = TNJsonUtil::fromVariant(botlist);
    return j;
}

std::optional<TNStoryLineTotalModel> TNStoryLineTotalModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    r.requiredInteger("code");
    TNStoryLineTotalModel m;
    if (r.ok())
        tnReadInfo(r, m.info);
    return tnFinish(r, std::move(m), error);
}

qint64 tnStorylineNumber(const QVariant &value)
{
    bool ok = false;
    const qint64 v = value.toString().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

qint64 BotData::orderValue() const
{
    return tnStorylineNumber(order);
}

qint64 BotData::indexValue() const
{
    return tnStorylineNumber(index);
}

std::optional<BotData> BotData::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    BotData b;
    b.id = r.requiredText(r.value("Bot_ID").is_null() ? "Multi_ID" : "Bot_ID");
    b.name = r.requiredText("Name");
    b.desc = r.requiredText("Desc");
    b.bg = r.requiredText("Bg");
    b.sort = r.requiredText("Sort");
    b.index = r.requiredText("Index");
    b.order = r.variant("Order");
    b.dateActive = r.textOrNullString("Date_Active");
    return tnFinish(r, std::move(b), error);
}

std::optional<TNBotStoryLineItemData> TNBotStoryLineItemData::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    r.requiredInteger("code");
    TNBotStoryLineItemData d;
    const TNJson &list = r.value("list");
    if (!list.is_array())
        r.fail(QStringLiteral("\"list\" must be an array"));
    else if (r.ok()) {
        for (const TNJson &e : list) {
            QString why;
            const auto item = BotData::fromJson(e, &why);
            if (!item) {
                r.fail(QStringLiteral("storyline: ") + why);
                break;
            }
            d.list.append(*item);
        }
    }
    return tnFinish(r, std::move(d), error);
}

bool tnStorylineBefore(qint64 orderA, qint64 indexA, qint64 orderB, qint64 indexB)
{
    if (orderA != orderB)
        return orderA > orderB;
    return indexA < indexB;
}

void tnSortStorylines(QList<BotData> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const BotData &a, const BotData &b) {
        return tnStorylineBefore(a.orderValue(), a.indexValue(), b.orderValue(), b.indexValue());
    });
}
