/*
 * Reads character cards and storylines from decoded JSON and writes them back as JSON. Two degrees
 * of strictness meet here: the card's members go through the reader's own typed calls, while
 * storylines and their AI profile use lenientText, which takes any scalar. The failure of a nested
 * record is passed up with its key in front, so a caller gets a whole record or none. An absent
 * text (null QString) and an empty one are different results, as the storyline's defaults show.
 */
#include "models/bot_records.h"

// None means failure, while a result holding an invalid QVariant means null, so test the optional
// before the value. The text ["a","b"] becomes a two-entry list, blanks an empty list, the text
// null an invalid QVariant, and the bare word abc none. Values that are not text are converted
// without a second decoding.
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

// An invalid tag, as a null "Tag" leaves it, gives an empty list.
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
    // Turned back into JSON text, the form tnDecodeTag unpacks, whereas "AI_Book" goes out as a
    // plain JSON value.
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
    // Read only as a check: a missing or unfit code fails the answer, but its value is not kept.
    r.requiredInteger("code");
    TNBotDEtailTotalModel m;
    const TNJson &info = r.value("info");
    // An "info" that is not an object leaves info empty without failing the read, so success does
    // not prove that a card is there. An object that does not convert fails the whole answer.
    if (r.ok() && info.is_object()) {
        QString why;
        m.info = TNBotDetailInfo::fromJson(info, &why);
        if (!m.info)
            r.fail(QStringLiteral("info: ") + why);
    }
    return tnFinish(r, std::move(m), error);
}

namespace {
// A member read as text whatever scalar it holds; absent (null QString) for null or missing.
// Arrays and objects are not texts and fail the read.
QString lenientText(TNJsonReader &r, const char *key, const QString &missing = QString())
{
    const TNJson &v = r.value(key);
    if (v.is_null())
        return missing;
    if (v.is_structured()) {
        r.fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
        return missing;
    }
    return TNJsonUtil::textForm(v);
}
}

// Both fromJson and toJson walk this list, so a key added here is read and written without further
// change.
const QStringList &StorylineAIInfo::textKeys()
{
    static const QStringList keys{
        "AI_name", "AI_age", "AI_gender", "AI_race", "AI_startUp", "AI_intro", "AI_backStory", "AI_worldview",
        "AI_homeState", "AI_relation", "AI_house", "AI_job", "AI_outfit", "AI_appearance", "AI_speaking",
        "AI_personality", "AI_morality", "AI_hobby", "AI_hate", "AI_dream", "AI_pressure", "AI_shortage",
        "AI_secret", "AI_items", "AI_superpower", "AI_replyFormat", "AI_storyGoes", "AI_goes", "AI_style",
        "AI_All"};
    return keys;
}

std::optional<StorylineAIInfo> StorylineAIInfo::fromJson(const TNJson &json, QString *error)
{
    if (!json.is_object()) {
        tnSetError(error, QStringLiteral("the AI profile is not an object"));
        return std::nullopt;
    }
    TNJsonReader r(json);
    StorylineAIInfo info;
    for (const QString &key : textKeys()) {
        const QByteArray k = key.toLatin1();
        info.texts.insert(key, lenientText(r, k.constData()));
    }
    const TNJson &isAll = r.value("isAll");
    // A value that is not a whole number leaves isAll at 0 instead of failing the profile.
    if (const auto whole = TNJsonUtil::wholeNumber(TNJsonUtil::toQJson(isAll)))
        info.isAll = *whole;
    info.aiBook = r.value("AI_book");
    return tnFinish(r, std::move(info), error);
}

std::optional<StorylineDetailInfoModel> StorylineDetailInfoModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    StorylineDetailInfoModel m;
    m.botID = lenientText(r, "Bot_ID");
    m.indexID = lenientText(r, "indexID");
    m.authorID = lenientText(r, "Author_ID");
    m.name = lenientText(r, "Name");
    m.desc = lenientText(r, "Desc");
    m.avatar = lenientText(r, "Avator");
    // The explicit "" gives a default that is empty but present; members read without one, such as
    // "Name", stay null when missing.
    m.bg = lenientText(r, "Bg", QStringLiteral(""));
    m.gender = lenientText(r, "Gender", QStringLiteral("2"));
    m.order = lenientText(r, "Order", QStringLiteral("1"));
    m.category = lenientText(r, "Category", QStringLiteral(""));
    const TNJson &tag = r.value("Tag");
    // Unlike the card's, this tag is not decoded: a text holding ["a"] stays that text.
    m.tag = tag.is_null() ? QVariant(QStringLiteral("")) : TNJsonUtil::toVariant(tag);
    m.sort = lenientText(r, "Sort", QStringLiteral(""));
    m.public_ = lenientText(r, "Public", QStringLiteral(""));
    m.language = lenientText(r, "Language");
    m.dateCreate = lenientText(r, "Date_Create");
    m.datePublish = lenientText(r, "Date_Publish");
    const TNJson &botlist = r.value("Botlist");
    // The list may come as JSON or as text holding it. Anything else, unreadable text included,
    // leaves botlist empty without failing the read.
    if (botlist.is_array()) {
        m.botlist = TNJsonUtil::toVariant(botlist).toList();
    } else if (botlist.is_string()) {
        if (const auto decoded = TNJsonUtil::parse(TNJsonUtil::fromStd(botlist.get<std::string>())); decoded && decoded->is_array())
            m.botlist = TNJsonUtil::toVariant(*decoded).toList();
    }
    TNJson ai = r.value("AI_Info");
    if (ai.is_string()) {
        const QString text = TNJsonUtil::fromStd(ai.get<std::string>());
        // Blank or unreadable text becomes null and so gives no profile. Only an object goes on to
        // StorylineAIInfo::fromJson, where a list or object in a text member fails the whole
        // storyline.
        ai = text.trimmed().isEmpty() ? TNJson() : TNJsonUtil::parse(text).value_or(TNJson());
    }
    if (ai.is_object()) {
        QString why;
        m.aiInfo = StorylineAIInfo::fromJson(ai, &why);
        if (!m.aiInfo)
            r.fail(QStringLiteral("AI_Info: ") + why);
    }
    return tnFinish(r, std::move(m), error);
}

TNJson StorylineAIInfo::toJson() const
{
    TNJson j = TNJson::object();
    for (const QString &key : textKeys()) {
        // The free text is written as "AI_all" though fromJson reads "AI_All", so this form does
        // not restore that text when read again.
        const std::string name = key == QLatin1String("AI_All") ? std::string("AI_all") : key.toStdString();
        j[name] = tnText(texts.value(key));
    }
    j["isAll"] = isAll;
    j["AI_book"] = aiBook;
    return j;
}

TNJson StorylineDetailInfoModel::toJson() const
{
    TNJson j = TNJson::object();
    j["Bot_ID"] = tnText(botID);
    j["indexID"] = tnText(indexID);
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
    j["AI_Info"] = aiInfo ? aiInfo->toJson() : TNJson();
    j["Public"] = tnText(public_);
    j["Language"] = tnText(language);
    j["Date_Create"] = tnText(dateCreate);
    j["Date_Publish"] = tnText(datePublish);
    j["Botlist"] = TNJsonUtil::fromVariant(botlist);
    return j;
}

// The record is held by value, not as an optional like the card's, so a successful read leaves no
// none state to test.
std::optional<TNStoryLineTotalModel> TNStoryLineTotalModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNStoryLineTotalModel m;
    tnReadInfo(r, m.info);
    return tnFinish(r, std::move(m), error);
}
