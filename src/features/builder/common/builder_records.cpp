#include "features/builder/common/builder_records.h"

#include <QUrl>

#include "network/app_config.h"
#include "ui/tn_image_util.h"

namespace {
// A member as text: a text as it is, any other scalar in its text form, null or a list none.
QString textOf(const TNJson &json, const char *key)
{
    if (!json.is_object() || !json.contains(key))
        return QString();
    const TNJson &v = json.at(key);
    if (v.is_null() || v.is_structured())
        return QString();
    return TNJsonUtil::textForm(v);
}

bool flagOf(const TNJson &json, const char *key)
{
    return json.is_object() && json.contains(key) && json.at(key).is_boolean() && json.at(key).get<bool>();
}

std::optional<QVariantList> listOf(const TNJson &json, const char *key)
{
    if (!json.is_object() || !json.contains(key) || !json.at(key).is_array())
        return std::nullopt;
    return TNJsonUtil::toVariant(json.at(key)).toList();
}

TNJson listJson(const std::optional<QVariantList> &list)
{
    return list ? TNJsonUtil::fromVariant(*list) : TNJson();
}

std::optional<QByteArray> bytesOf(const std::optional<QVariantList> &list)
{
    if (!list)
        return std::nullopt;
    return TNImageUtils::convertToUint8List(*list);
}

TNJson toJsonValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        if (auto parsed = TNJsonUtil::parse(value.toString()))
            return *parsed;
        return TNJson();
    }
    return TNJsonUtil::fromVariant(value);
}

std::optional<qint64> idOf(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!ok || !value.isValid() || value.toString().isEmpty())
        return std::nullopt;
    return id;
}
}

QString BuilderMode::text(CreateStoryLineType type)
{
    switch (type) {
    case CreateStoryLineType::create:
        return QStringLiteral("CreateStoryLineType.create");
    case CreateStoryLineType::draftboxEdit:
        return QStringLiteral("CreateStoryLineType.draftboxEdit");
    case CreateStoryLineType::edit:
        return QStringLiteral("CreateStoryLineType.edit");
    }
    return QString();
}

std::optional<CreateStoryLineType> BuilderMode::fromText(const QString &text)
{
    QString name = text;
    if (name.startsWith(QLatin1String("CreateStoryLineType.")))
        name = name.mid(20);
    if (name == QLatin1String("create"))
        return CreateStoryLineType::create;
    if (name == QLatin1String("draftboxEdit"))
        return CreateStoryLineType::draftboxEdit;
    if (name == QLatin1String("edit"))
        return CreateStoryLineType::edit;
    return std::nullopt;
}

// ---- role card

TNJson BuildRoleCardModel::toJson() const
{
    TNJson j = TNJson::object();
    j["roleID"] = tnText(roleID);
    j["avatar"] = tnText(avatar);
    j["bgimage"] = tnText(bgimage);
    j["gender"] = tnText(gender);
    j["cardName"] = tnText(cardName);
    j["classify"] = tnText(classify);
    j["classify2"] = tnText(classify2);
    j["intro"] = tnText(intro);
    j["oder"] = tnText(oder);
    j["Tag"] = tag ? TNJsonUtil::toStd(TNJsonUtil::toText(TNJsonUtil::fromVariant(QVariant(*tag)))) : std::string("null");
    j["sceneID"] = tnText(sceneID);
    j["base64Avatar"] = tnText(base64Avatar);
    j["base64BgImage"] = tnText(base64BgImage);
    j["isbase64Avatar"] = isbase64Avatar;
    j["isbase64BgImage"] = isbase64BgImage;
    j["selectedUintAvatar"] = listJson(selectedUintAvatar);
    j["selectedUintBGImage"] = listJson(selectedUintBGImage);
    return j;
}

BuildRoleCardModel BuildRoleCardModel::fromJson(const TNJson &json)
{
    BuildRoleCardModel m;
    m.roleID = textOf(json, "roleID");
    m.avatar = textOf(json, "avatar");
    m.bgimage = textOf(json, "bgimage");
    m.gender = textOf(json, "gender");
    m.cardName = textOf(json, "cardName");
    m.classify = textOf(json, "classify");
    m.classify2 = textOf(json, "classify2");
    m.intro = textOf(json, "intro");
    m.oder = textOf(json, "oder");
    if (json.is_object() && json.contains("Tag")) {
        TNJson tag = json.at("Tag");
        if (tag.is_string())
            tag = TNJsonUtil::parse(TNJsonUtil::fromStd(tag.get<std::string>())).value_or(TNJson());
        if (tag.is_array()) {
            QStringList tags;
            for (const TNJson &t : tag)
                tags << TNJsonUtil::textForm(t);
            m.tag = tags;
        }
    }
    m.sceneID = textOf(json, "sceneID");
    m.base64Avatar = textOf(json, "base64Avatar");
    m.base64BgImage = textOf(json, "base64BgImage");
    m.isbase64Avatar = flagOf(json, "isbase64Avatar");
    m.isbase64BgImage = flagOf(json, "isbase64BgImage");
    m.selectedUintAvatar = listOf(json, "selectedUintAvatar");
    m.selectedUintBGImage = listOf(json, "selectedUintBGImage");
    return m;
}

std::optional<QByteArray> BuildRoleCardModel::uintAvatar() const
{
    return bytesOf(selectedUintAvatar);
}

std::optional<QByteArray> BuildRoleCardModel::uintBgImage() const
{
    return bytesOf(selectedUintBGImage);
}

BuildRoleCardModel BuildRoleCardModel::withRoleID(const QString &roleID)
{
    BuildRoleCardModel m;
    m.roleID = roleID;
    return m;
}

// ---- storyline data

const QStringList &CreateStoryLineData::detailKeys()
{
    static const QStringList keys{"charactername", "age", "gendercontent", "race", "prologue", "intro",
                                  "background", "worldview", "home", "address", "career", "dressing",
                                  "appearance", "locution", "personality", "morality", "hobbies", "hate",
                                  "dream", "pressure", "shortcoming", "secret", "equipment", "superpower",
                                  "replyFormat"};
    return keys;
}

TNJson CreateStoryLineData::toJson() const
{
    TNJson j = TNJson::object();
    j["botID"] = tnText(botID);
    j["Gender"] = tnText(Gender);
    j["storyIndex"] = tnText(storyIndex);
    j["name"] = tnText(name);
    j["order"] = tnText(order);
    j["chatPic"] = tnText(chatPic);
    j["introduction"] = tnText(introduction);
    j["sort"] = tnText(sort);
    for (const QString &key : detailKeys())
        j[key.toStdString()] = tnText(details.value(key));
    j["isUintBgImage"] = isUintBgImage;
    j["uintImage"] = listJson(uintImage);
    j["sceneID"] = tnText(sceneID);
    j["all"] = tnText(all);
    j["book"] = book;
    j["isAll"] = isAll ? TNJson(*isAll) : TNJson();
    return j;
}

CreateStoryLineData CreateStoryLineData::fromJson(const TNJson &json)
{
    CreateStoryLineData d;
    d.botID = textOf(json, "botID");
    d.Gender = textOf(json, "Gender");
    d.storyIndex = textOf(json, "storyIndex");
    d.name = textOf(json, "name");
    d.order = textOf(json, "order");
    if (d.order.isNull())
        d.order = QStringLiteral("1");
    d.chatPic = textOf(json, "chatPic");
    d.introduction = textOf(json, "introduction");
    d.sort = textOf(json, "sort");
    for (const QString &key : detailKeys()) {
        const QString value = textOf(json, key.toLatin1().constData());
        if (!value.isNull())
            d.details.insert(key, value);
    }
    d.isUintBgImage = flagOf(json, "isUintBgImage");
    d.uintImage = listOf(json, "uintImage");
    d.sceneID = textOf(json, "sceneID");
    d.all = textOf(json, "all");
    if (json.is_object() && json.contains("book"))
        d.book = json.at("book");
    if (json.is_object() && json.contains("isAll"))
        d.isAll = TNJsonUtil::wholeNumber(TNJsonUtil::toQJson(json.at("isAll")));
    return d;
}

// ---- configurations

CreateRoleConfig CreateRoleConfig::fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<CreateRoleConfig>())
        return value.value<CreateRoleConfig>();
    CreateRoleConfig c;
    const QVariantMap map = value.toMap();
    c.type = BuilderMode::fromText(map.value(QStringLiteral("type")).toString()).value_or(CreateStoryLineType::create);
    c.roleID = map.value(QStringLiteral("roleID")).toString();
    c.isCopy = map.value(QStringLiteral("isCopy")).toBool();
    const QVariant model = map.value(QStringLiteral("roleCardModel"));
    if (model.metaType() == QMetaType::fromType<BuildRoleCardModel>())
        c.roleCardModel = model.value<BuildRoleCardModel>();
    else if (model.isValid() && !model.isNull())
        c.roleCardModel = BuildRoleCardModel::fromJson(toJsonValue(model));
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    return c;
}

CreateStoryLineConfig CreateStoryLineConfig::fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<CreateStoryLineConfig>())
        return value.value<CreateStoryLineConfig>();
    CreateStoryLineConfig c;
    const QVariantMap map = value.toMap();
    c.type = BuilderMode::fromText(map.value(QStringLiteral("type")).toString()).value_or(CreateStoryLineType::create);
    c.storyIndex = map.value(QStringLiteral("storyIndex")).toString();
    const QVariant model = map.value(QStringLiteral("roleCardModel"));
    if (model.metaType() == QMetaType::fromType<BuildRoleCardModel>())
        c.roleCardModel = model.value<BuildRoleCardModel>();
    else if (model.isValid())
        c.roleCardModel = BuildRoleCardModel::fromJson(toJsonValue(model));
    if (!map.value(QStringLiteral("roleID")).toString().isEmpty())
        c.roleCardModel.roleID = map.value(QStringLiteral("roleID")).toString();
    const QVariant data = map.value(QStringLiteral("storyLineData"));
    if (data.isValid() && !data.isNull())
        c.storyLineData = CreateStoryLineData::fromJson(toJsonValue(data));
    c.fromPageName = map.value(QStringLiteral("fromPageName")).toString();
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    c.isShowSkip = map.value(QStringLiteral("isShowSkip")).toBool();
    return c;
}

UniversalConfig UniversalConfig::fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<UniversalConfig>())
        return value.value<UniversalConfig>();
    const QVariantMap map = value.toMap();
    UniversalConfig c;
    c.limit = map.value(QStringLiteral("limit")).toInt();
    c.hintText = map.value(QStringLiteral("hintText")).toString();
    c.title = map.value(QStringLiteral("title")).toString();
    c.text = map.value(QStringLiteral("text")).toString();
    c.byteLimit = map.value(QStringLiteral("byteLimit"), -1).toInt();
    return c;
}

// ---- transitions

namespace {
// The 25 detail keys and the profile members they come from ("home" is handled apart).
const QList<QPair<QString, const char *>> &profileMembers()
{
    static const QList<QPair<QString, const char *>> members{
        {"charactername", "AI_name"}, {"age", "AI_age"}, {"gendercontent", "AI_gender"}, {"race", "AI_race"},
        {"prologue", "AI_startUp"}, {"intro", "AI_intro"}, {"background", "AI_backStory"},
        {"worldview", "AI_worldview"}, {"address", "AI_house"}, {"career", "AI_job"}, {"dressing", "AI_outfit"},
        {"appearance", "AI_appearance"}, {"locution", "AI_speaking"}, {"personality", "AI_personality"},
        {"morality", "AI_morality"}, {"hobbies", "AI_hobby"}, {"hate", "AI_hate"}, {"dream", "AI_dream"},
        {"pressure", "AI_pressure"}, {"shortcoming", "AI_shortage"}, {"secret", "AI_secret"},
        {"equipment", "AI_items"}, {"superpower", "AI_superpower"}, {"replyFormat", "AI_replyFormat"}};
    return members;
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

void copyProfile(CreateStoryLineData &d, const StorylineAIInfo &ai, bool relationFallback)
{
    for (const auto &[key, member] : profileMembers()) {
        const QString value = ai.text(member);
        if (!value.isNull())
            d.details.insert(key, value);
    }
    QString home = ai.text("AI_homeState");
    if (relationFallback && blank(home))
        home = ai.text("AI_relation");
    if (!home.isNull())
        d.details.insert(QStringLiteral("home"), home);
    d.isAll = ai.isAll;
    d.all = ai.text("AI_All");
    d.book = ai.aiBook;
}
}

CreateStoryLineData CreateStoryLineConfig::transitionData(const StorylineDetailInfoModel &record)
{
    CreateStoryLineData d;
    const QString picture = blank(record.bg) ? record.avatar : record.bg;
    d.chatPic = picture.isNull() ? QString() : BuilderLinks::rewrite(picture);
    d.name = record.name;
    d.introduction = record.desc;
    d.Gender = record.gender;
    if (record.aiInfo)
        copyProfile(d, *record.aiInfo, true);
    d.sort = record.sort;
    d.order = record.order;
    return d;
}

CreateStoryLineData CreateStoryLineConfig::transitionModel(const StorylineDetailInfoModel &record,
                                                           const QString &storyIndex)
{
    CreateStoryLineData d;
    d.botID = record.botID;
    d.Gender = record.gender;
    d.storyIndex = storyIndex;
    d.name = record.name;
    d.order = record.order.isNull() ? QStringLiteral("1") : record.order;
    d.chatPic = record.bg;
    d.introduction = record.desc;
    d.sort = record.sort;
    if (record.aiInfo)
        copyProfile(d, *record.aiInfo, false);
    return d;
}

// ---- picture links

QString BuilderLinks::rewrite(const QString &link, const QString &fromEnding, const QString &toEnding)
{
    if (fromEnding.isEmpty() || link.isEmpty())
        return link;
    QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return link;
    const QString host = url.host();
    if (!host.endsWith(fromEnding, Qt::CaseInsensitive))
        return link;
    url.setHost(host.left(host.size() - fromEnding.size()) + toEnding);
    return url.toString(QUrl::FullyEncoded);
}

QString BuilderLinks::rewrite(const QString &link)
{
    const AppConfig &config = AppConfig::instance();
    return rewrite(link, config.value(QStringLiteral("builder_link_domain_from")),
                   config.value(QStringLiteral("builder_link_domain_to")));
}

// ---- scenes

namespace {
std::optional<QStringList> tagOf(const TNJson &json)
{
    if (!json.is_object() || !json.contains("Tag"))
        return std::nullopt;
    TNJson tag = json.at("Tag");
    if (tag.is_string())
        tag = TNJsonUtil::parse(TNJsonUtil::fromStd(tag.get<std::string>())).value_or(TNJson());
    if (!tag.is_array())
        return std::nullopt;
    QStringList tags;
    for (const TNJson &t : tag)
        tags << TNJsonUtil::textForm(t);
    return tags;
}
}

TNJson BuildSceneCardModel::toJson() const
{
    TNJson j = TNJson::object();
    j["botID"] = tnText(botID);
    j["indexID"] = tnText(indexID);
    j["chatPic"] = tnText(chatPic);
    j["name"] = tnText(name);
    j["Tag"] = tag ? TNJsonUtil::toStd(TNJsonUtil::toText(TNJsonUtil::fromVariant(QVariant(*tag)))) : std::string("null");
    j["introduction"] = tnText(introduction);
    j["classify1"] = tnText(classify1);
    j["classify2"] = tnText(classify2);
    j["base64BgImage"] = tnText(base64BgImage);
    j["isbase64BgImage"] = isbase64BgImage;
    j["selectedUintBGImage"] = listJson(selectedUintBGImage);
    return j;
}

BuildSceneCardModel BuildSceneCardModel::fromJson(const TNJson &json)
{
    BuildSceneCardModel m;
    m.botID = textOf(json, "botID");
    m.indexID = textOf(json, "indexID");
    m.chatPic = textOf(json, "chatPic");
    m.name = textOf(json, "name");
    m.tag = tagOf(json);
    m.introduction = textOf(json, "introduction");
    m.classify1 = textOf(json, "classify1");
    m.classify2 = textOf(json, "classify2");
    m.base64BgImage = textOf(json, "base64BgImage");
    m.isbase64BgImage = flagOf(json, "isbase64BgImage");
    m.selectedUintBGImage = listOf(json, "selectedUintBGImage");
    return m;
}

std::optional<QByteArray> BuildSceneCardModel::uintbgImage() const
{
    return bytesOf(selectedUintBGImage);
}

const QStringList &CreateSceneSLData::detailKeys()
{
    static const QStringList keys{"backStory", "worldview", "prologue", "storyStyle", "storyGoes"};
    return keys;
}

QString CreateSceneSLData::detail(const QString &key) const
{
    if (key == QLatin1String("backStory")) return backStory;
    if (key == QLatin1String("worldview")) return worldview;
    if (key == QLatin1String("prologue")) return prologue;
    if (key == QLatin1String("storyStyle")) return storyStyle;
    if (key == QLatin1String("storyGoes")) return storyGoes;
    return QString();
}

void CreateSceneSLData::setDetail(const QString &key, const QString &value)
{
    if (key == QLatin1String("backStory")) backStory = value;
    else if (key == QLatin1String("worldview")) worldview = value;
    else if (key == QLatin1String("prologue")) prologue = value;
    else if (key == QLatin1String("storyStyle")) storyStyle = value;
    else if (key == QLatin1String("storyGoes")) storyGoes = value;
}

TNJson CreateSceneSLData::toJson() const
{
    TNJson j = TNJson::object();
    j["botID"] = tnText(botID);
    j["storyIndex"] = tnText(storyIndex);
    j["name"] = tnText(name);
    j["order"] = tnText(order);
    j["chatPic"] = tnText(chatPic);
    j["introduction"] = tnText(introduction);
    j["sort"] = tnText(sort);
    for (const QString &key : detailKeys())
        j[TNJsonUtil::toStd(key)] = tnText(detail(key));
    j["sceneID"] = tnText(sceneID);
    j["uintImage"] = listJson(uintImage);
    j["isUintBgImage"] = isUintBgImage;
    return j;
}

CreateSceneSLData CreateSceneSLData::fromJson(const TNJson &json)
{
    CreateSceneSLData d;
    d.botID = textOf(json, "botID");
    d.storyIndex = textOf(json, "storyIndex");
    d.name = textOf(json, "name");
    d.order = json.is_object() && json.contains("order") ? textOf(json, "order") : QStringLiteral("1");
    d.chatPic = textOf(json, "chatPic");
    d.introduction = textOf(json, "introduction");
    d.sort = textOf(json, "sort");
    for (const QString &key : detailKeys())
        d.setDetail(key, textOf(json, TNJsonUtil::toStd(key).c_str()));
    d.sceneID = textOf(json, "sceneID");
    d.uintImage = listOf(json, "uintImage");
    d.isUintBgImage = flagOf(json, "isUintBgImage");
    return d;
}

std::optional<QByteArray> CreateSceneSLData::getUintImage() const
{
    return bytesOf(uintImage);
}

namespace {
// The profile keys of a scene role and the members of the service's profile they come from.
const QList<QPair<QString, const char *>> &sceneRoleMembers()
{
    static const QList<QPair<QString, const char *>> members{
        {"age", "AI_age"}, {"gendercontent", "AI_gender"}, {"race", "AI_race"}, {"prologue", "AI_startUp"},
        {"intro", "AI_intro"}, {"background", "AI_backStory"}, {"home", "AI_relation"}, {"address", "AI_house"},
        {"career", "AI_job"}, {"dressing", "AI_outfit"}, {"appearance", "AI_appearance"},
        {"locution", "AI_speaking"}, {"personality", "AI_personality"}, {"morality", "AI_morality"},
        {"hobbies", "AI_hobby"}, {"hate", "AI_hate"}, {"dream", "AI_dream"}, {"pressure", "AI_pressure"},
        {"shortcoming", "AI_shortage"}, {"secret", "AI_secret"}, {"equipment", "AI_items"},
        {"superpower", "AI_superpower"}, {"replyFormat", "AI_replyFormat"}};
    return members;
}
}

const QStringList &CreateScenesRoleModel::profileKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const auto &member : sceneRoleMembers())
            k << member.first;
        return k;
    }();
    return keys;
}

TNJson CreateScenesRoleModel::toJson() const
{
    TNJson j = TNJson::object();
    j["botID"] = tnText(botID);
    j["indexID"] = tnText(indexID);
    j["name"] = tnText(name);
    j["avatar"] = tnText(avatar);
    j["introduction"] = tnText(introduction);
    j["gender"] = tnText(gender);
    j["uintImage"] = listJson(uintImage);
    j["isUintAvatar"] = isUintAvatar;
    for (const QString &key : profileKeys())
        j[TNJsonUtil::toStd(key)] = tnText(profile.value(key));
    j["all"] = tnText(all);
    j["book"] = book;
    j["isAll"] = isAll ? TNJson(*isAll) : TNJson();
    return j;
}

CreateScenesRoleModel CreateScenesRoleModel::fromJson(const TNJson &json)
{
    CreateScenesRoleModel m;
    m.botID = textOf(json, "botID");
    m.indexID = textOf(json, "indexID");
    m.name = textOf(json, "name");
    m.avatar = textOf(json, "avatar");
    m.introduction = textOf(json, "introduction");
    m.gender = json.is_object() && json.contains("gender") ? textOf(json, "gender") : QStringLiteral("2");
    m.uintImage = listOf(json, "uintImage");
    m.isUintAvatar = flagOf(json, "isUintAvatar");
    for (const QString &key : profileKeys()) {
        const QString value = textOf(json, TNJsonUtil::toStd(key).c_str());
        if (!value.isNull())
            m.profile.insert(key, value);
    }
    m.all = textOf(json, "all");
    if (json.is_object() && json.contains("book"))
        m.book = json.at("book");
    if (json.is_object() && json.contains("isAll") && TNJsonUtil::isInteger(json.at("isAll")))
        m.isAll = json.at("isAll").get<qint64>();
    return m;
}

std::optional<QByteArray> CreateScenesRoleModel::pickedAvatar() const
{
    return bytesOf(uintImage);
}

CreateScenesRoleModel CreateScenesRoleModel::fromRecord(const StorylineDetailInfoModel &record, bool addDataId)
{
    CreateScenesRoleModel m;
    if (addDataId)
        m.botID = record.botID;
    m.indexID = record.indexID;
    m.name = record.name;
    m.avatar = record.avatar.isNull() ? QString() : BuilderLinks::rewrite(record.avatar);
    m.introduction = record.desc;
    m.gender = record.gender;
    if (record.aiInfo) {
        const StorylineAIInfo &ai = *record.aiInfo;
        for (const auto &[key, member] : sceneRoleMembers()) {
            const QString value = ai.text(member);
            if (!value.isNull())
                m.profile.insert(key, value);
        }
        m.isAll = ai.isAll;
        m.all = ai.text("AI_All");
        m.book = ai.aiBook;
    }
    return m;
}

CreateSceneConfig CreateSceneConfig::fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<CreateSceneConfig>())
        return value.value<CreateSceneConfig>();
    CreateSceneConfig c;
    const QVariantMap map = value.toMap();
    c.type = BuilderMode::fromText(map.value(QStringLiteral("type")).toString()).value_or(CreateStoryLineType::create);
    c.sceneID = map.value(QStringLiteral("sceneID")).toString();
    c.backRouteName = map.value(QStringLiteral("backRouteName")).toString();
    const QVariant model = map.value(QStringLiteral("sceneCardModel"));
    if (model.isValid() && !model.isNull())
        c.sceneCardModel = BuildSceneCardModel::fromJson(toJsonValue(model));
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    return c;
}

CreateSceneStoryLineConfig CreateSceneStoryLineConfig::fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<CreateSceneStoryLineConfig>())
        return value.value<CreateSceneStoryLineConfig>();
    CreateSceneStoryLineConfig c;
    const QVariantMap map = value.toMap();
    c.type = BuilderMode::fromText(map.value(QStringLiteral("type")).toString()).value_or(CreateStoryLineType::create);
    c.storyIndex = map.value(QStringLiteral("storyIndex")).toString();
    c.sceneID = map.value(QStringLiteral("sceneID")).toString();
    c.sceneCardModel.botID = c.sceneID;
    c.backRouteName = map.value(QStringLiteral("backRouteName")).toString();
    const QVariant data = map.value(QStringLiteral("storyLineData"));
    if (data.isValid() && !data.isNull())
        c.storyLineData = CreateSceneSLData::fromJson(toJsonValue(data));
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    return c;
}

CreateSceneSubRoleConfig CreateSceneSubRoleConfig::fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<CreateSceneSubRoleConfig>())
        return value.value<CreateSceneSubRoleConfig>();
    CreateSceneSubRoleConfig c;
    const QVariantMap map = value.toMap();
    c.type = BuilderMode::fromText(map.value(QStringLiteral("type")).toString()).value_or(CreateStoryLineType::create);
    c.storyLineIndex = map.value(QStringLiteral("storyLineIndex")).toString();
    c.sceneID = map.value(QStringLiteral("sceneID")).toString();
    c.backRouteName = map.value(QStringLiteral("backRouteName")).toString();
    return c;
}

int SceneRoles::cellCount(int roles)
{
    return std::min(roles + 1, maxRoles);
}

bool SceneRoles::canAdd(int roles)
{
    return roles < maxRoles;
}

bool SceneRoles::hasUp(int position, int roles)
{
    return roles > 1 && position > 0 && position < roles;
}

bool SceneRoles::hasDown(int position, int roles)
{
    return roles > 1 && position >= 0 && position < roles - 1;
}
