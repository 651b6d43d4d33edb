#include "models/bot_records.h"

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
