/*
 * Converts the builder's records to and from their JSON drafts and fills them from the service's
 * storyline records. Plain text members are driven by tables pairing a JSON key with a member
 * pointer, which writeTexts and readTexts both walk, while flags, byte lists, tags and profile
 * data are handled separately around them. A draft goes out through toJson and comes back through
 * fromJson, so the two must agree on each key and on how an empty value is written. Published
 * records enter through transitionData, transitionModel or fromRecord instead, and the results
 * share the same toJson.
 */
#include "features/builder/common/builder_records.h"

#include "models/tn_json_members.h"
#include "ui/tn_image_util.h"

namespace {
// The records' members are read by the lenient member rules (models/tn_json_members.h).
using TNJsonMembers::flag;
using TNJsonMembers::list;
using TNJsonMembers::readTexts;
using TNJsonMembers::text;
using TNJsonMembers::writeTexts;
// A namespace-scope initializer_list keeps its backing array alive as long as the list itself.
// Tables of this type must therefore be initialised directly from braces, because copying one from
// a local list would leave it pointing at a dead array.
template <class Record>
using Texts = std::initializer_list<TNJsonMembers::Text<Record>>;

// Keeps "no picture picked" apart from "a list was picked": without a list the result is a default
// TNJson, which is null, and not an empty array.
TNJson listJson(const std::optional<QVariantList> &list)
{
    return list ? TNJsonUtil::fromVariant(*list) : TNJson();
}

std::optional<QByteArray> bytesOf(const std::optional<QVariantList> &list)
{
    // No list ends here, before any conversion. With a list, the converter's own result is passed
    // on, which is also none when an element does not fit a byte.
    if (!list)
        return std::nullopt;
    return TNImageUtils::convertToUint8List(*list);
}

// The "Tag" member: a list, or the JSON text of one.
std::optional<QStringList> tagOf(const TNJson &json)
{
    TNJson tag = TNJsonMembers::any(json, "Tag");
    // Drafts store the tags as text, so a string is parsed first. Text that does not parse becomes
    // null and falls out at the array test, as does the text "null" that tagText writes for a
    // missing list, so a missing list survives a round trip as missing.
    if (tag.is_string())
        tag = TNJsonUtil::parse(TNJsonUtil::fromStd(tag.get<std::string>())).value_or(TNJson());
    if (!tag.is_array())
        return std::nullopt;
    QStringList tags;
    // Elements are not required to be strings: each one is taken in its text form, so an odd
    // element does not discard the whole list.
    for (const TNJson &t : tag)
        tags << TNJsonUtil::textForm(t);
    return tags;
}

// The result is a string member holding JSON, not a nested array. Without a list it is the
// four-letter text "null" rather than a JSON null, and tagOf relies on parsing to turn that back
// into no list.
std::string tagText(const std::optional<QStringList> &tag)
{
    return tag ? TNJsonUtil::toStd(TNJsonUtil::toText(TNJsonUtil::fromVariant(QVariant(*tag)))) : std::string("null");
}

// The "book" and "isAll" members of a storyline's or a role's AI profile.
void readProfileAll(const TNJson &json, TNJson &book, std::optional<qint64> &isAll)
{
    // Each target is assigned only when its member is present, so an absent member leaves the
    // caller's default in place.
    if (TNJsonMembers::has(json, "book"))
        book = TNJsonMembers::any(json, "book");
    if (TNJsonMembers::has(json, "isAll"))
        isAll = TNJsonUtil::wholeNumber(TNJsonUtil::toQJson(TNJsonMembers::any(json, "isAll")));
}
}

QString BuilderMode::text(CreateStoryLineType type)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when one is added. fromText needs the matching name at the same time, or the new value
    // would not read back.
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
    // The prefix is 20 characters long, so "CreateStoryLineType.edit" is cut to "edit", while a
    // bare "edit" passes through untouched. The comparisons below are exact and case-sensitive, so
    // "Edit" or the prefix alone yields none.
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

namespace {
// The role card's texts are split into two tables because "Tag" stands between them in the draft.
// Merging the tables would move that key. Nine texts here, the tag, three picture texts and four
// flag or list members make the seventeen keys.
const Texts<BuildRoleCardModel> roleCardTexts{
    {"roleID", &BuildRoleCardModel::roleID},     {"avatar", &BuildRoleCardModel::avatar},
    {"bgimage", &BuildRoleCardModel::bgimage},   {"gender", &BuildRoleCardModel::gender},
    {"cardName", &BuildRoleCardModel::cardName}, {"classify", &BuildRoleCardModel::classify},
    {"classify2", &BuildRoleCardModel::classify2}, {"intro", &BuildRoleCardModel::intro},
    {"oder", &BuildRoleCardModel::oder}};
const Texts<BuildRoleCardModel> roleCardPictureTexts{{"sceneID", &BuildRoleCardModel::sceneID},
                                                     {"base64Avatar", &BuildRoleCardModel::base64Avatar},
                                                     {"base64BgImage", &BuildRoleCardModel::base64BgImage}};
}

TNJson BuildRoleCardModel::toJson() const
{
    TNJson j = TNJson::object();
    writeTexts(j, *this, roleCardTexts);
    j["Tag"] = tagText(tag);
    writeTexts(j, *this, roleCardPictureTexts);
    j["isbase64Avatar"] = isbase64Avatar;
    j["isbase64BgImage"] = isbase64BgImage;
    j["selectedUintAvatar"] = listJson(selectedUintAvatar);
    j["selectedUintBGImage"] = listJson(selectedUintBGImage);
    return j;
}

// Reads with the same two tables that toJson writes with, so a text member added to either table
// is covered in both directions. A member outside the tables needs a line in both methods.
BuildRoleCardModel BuildRoleCardModel::fromJson(const TNJson &json)
{
    BuildRoleCardModel m;
    readTexts(json, m, roleCardTexts);
    m.tag = tagOf(json);
    readTexts(json, m, roleCardPictureTexts);
    m.isbase64Avatar = flag(json, "isbase64Avatar");
    m.isbase64BgImage = flag(json, "isbase64BgImage");
    m.selectedUintAvatar = list(json, "selectedUintAvatar");
    m.selectedUintBGImage = list(json, "selectedUintBGImage");
    return m;
}

// The bytes are converted anew on each call from the stored integer list, so there is no cached
// copy to keep in step when the selection changes.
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

namespace {
// These eight texts open the storyline draft. The 25 detail keys and six further members follow in
// toJson, which gives 39.
const Texts<CreateStoryLineData> storyLineTexts{
    {"botID", &CreateStoryLineData::botID},         {"Gender", &CreateStoryLineData::Gender},
    {"storyIndex", &CreateStoryLineData::storyIndex}, {"name", &CreateStoryLineData::name},
    {"order", &CreateStoryLineData::order},         {"chatPic", &CreateStoryLineData::chatPic},
    {"introduction", &CreateStoryLineData::introduction}, {"sort", &CreateStoryLineData::sort}};
}

TNJson CreateStoryLineData::toJson() const
{
    TNJson j = TNJson::object();
    writeTexts(j, *this, storyLineTexts);
    // A key missing from the hash yields a null QString, so the draft still carries each detail
    // key, with null as its value.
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
    readTexts(json, d, storyLineTexts);
    // The fallback looks at the value read and not at the key's presence, so whatever leaves
    // "order" as a null string ends up as "1". An empty but non-null text is kept.
    if (d.order.isNull())
        d.order = QStringLiteral("1");
    for (const QString &key : detailKeys()) {
        // The temporary byte array lives until the end of this full expression, so the pointer is
        // valid during the call but must not be stored. The keys are plain ASCII, so Latin-1 loses
        // nothing.
        const QString value = text(json, key.toLatin1().constData());
        // Null values stay out of the hash, which keeps "missing" as its one way to say none. An
        // empty text is inserted, since it is a value and not an absence.
        if (!value.isNull())
            d.details.insert(key, value);
    }
    d.isUintBgImage = flag(json, "isUintBgImage");
    d.uintImage = list(json, "uintImage");
    d.sceneID = text(json, "sceneID");
    d.all = text(json, "all");
    readProfileAll(json, d.book, d.isAll);
    return d;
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

// True for null, empty and whitespace-only text, which is wider than the isNull tests used
// elsewhere for absent members.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Shared by both transitions, which differ in relationFallback. Only non-null profile texts are
// inserted into the details, but isAll, all and book are overwritten unconditionally, so this
// suits a freshly made record rather than a merge into a filled one.
void copyProfile(CreateStoryLineData &d, const StorylineAIInfo &ai, bool relationFallback)
{
    for (const auto &[key, member] : profileMembers()) {
        const QString value = ai.text(member);
        if (!value.isNull())
            d.details.insert(key, value);
    }
    QString home = ai.text("AI_homeState");
    // With a home state of two spaces and a relation of "sister", the fallback gives "sister",
    // while without it the two spaces are kept. If the relation is null too, the blank home state
    // is dropped and no "home" entry is made.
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
    // A background of only spaces counts as none, so the avatar takes its place. The chosen link
    // may still be null, and the next line then keeps it null without calling the rewrite.
    const QString picture = blank(record.bg) ? record.avatar : record.bg;
    d.chatPic = picture.isNull() ? QString() : BuilderLinks::rewrite(picture);
    d.name = record.name;
    d.introduction = record.desc;
    d.Gender = record.gender;
    // A record without a profile leaves the details empty and isAll unset. The botID and
    // storyIndex are left unset in either case, as this starts a new storyline.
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
    // An absent order becomes "1" here, whereas transitionData passes a null order through. The
    // storyline's index comes from the caller, not from the record.
    d.order = record.order.isNull() ? QStringLiteral("1") : record.order;
    d.chatPic = record.bg;
    d.introduction = record.desc;
    d.sort = record.sort;
    if (record.aiInfo)
        copyProfile(d, *record.aiInfo, false);
    return d;
}

// ---- scenes

namespace {
// Split around "Tag" like the role card's tables: four texts, the tag, four more texts, then the
// flag and the byte list make eleven keys.
const Texts<BuildSceneCardModel> sceneCardTexts{{"botID", &BuildSceneCardModel::botID},
                                                {"indexID", &BuildSceneCardModel::indexID},
                                                {"chatPic", &BuildSceneCardModel::chatPic},
                                                {"name", &BuildSceneCardModel::name}};
const Texts<BuildSceneCardModel> sceneCardClassTexts{{"introduction", &BuildSceneCardModel::introduction},
                                                     {"classify1", &BuildSceneCardModel::classify1},
                                                     {"classify2", &BuildSceneCardModel::classify2},
                                                     {"base64BgImage", &BuildSceneCardModel::base64BgImage}};
}

TNJson BuildSceneCardModel::toJson() const
{
    TNJson j = TNJson::object();
    writeTexts(j, *this, sceneCardTexts);
    j["Tag"] = tagText(tag);
    writeTexts(j, *this, sceneCardClassTexts);
    j["isbase64BgImage"] = isbase64BgImage;
    j["selectedUintBGImage"] = listJson(selectedUintBGImage);
    return j;
}

BuildSceneCardModel BuildSceneCardModel::fromJson(const TNJson &json)
{
    BuildSceneCardModel m;
    readTexts(json, m, sceneCardTexts);
    m.tag = tagOf(json);
    readTexts(json, m, sceneCardClassTexts);
    m.isbase64BgImage = flag(json, "isbase64BgImage");
    m.selectedUintBGImage = list(json, "selectedUintBGImage");
    return m;
}

std::optional<QByteArray> BuildSceneCardModel::uintbgImage() const
{
    return bytesOf(selectedUintBGImage);
}

// This list drives the loops in toJson and fromJson, while detail and setDetail map the same names
// to members. A new key has to be added in all three places: left out of detail it would be
// written as null, and left out of setDetail its value would be dropped on reading.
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

// An unknown key changes nothing and gives no sign of it, matching detail, which returns a null
// text for one.
void CreateSceneSLData::setDetail(const QString &key, const QString &value)
{
    if (key == QLatin1String("backStory")) backStory = value;
    else if (key == QLatin1String("worldview")) worldview = value;
    else if (key == QLatin1String("prologue")) prologue = value;
    else if (key == QLatin1String("storyStyle")) storyStyle = value;
    else if (key == QLatin1String("storyGoes")) storyGoes = value;
}

namespace {
const Texts<CreateSceneSLData> sceneStoryLineTexts{
    {"botID", &CreateSceneSLData::botID},     {"storyIndex", &CreateSceneSLData::storyIndex},
    {"name", &CreateSceneSLData::name},       {"order", &CreateSceneSLData::order},
    {"chatPic", &CreateSceneSLData::chatPic}, {"introduction", &CreateSceneSLData::introduction},
    {"sort", &CreateSceneSLData::sort}};
}

TNJson CreateSceneSLData::toJson() const
{
    TNJson j = TNJson::object();
    writeTexts(j, *this, sceneStoryLineTexts);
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
    readTexts(json, d, sceneStoryLineTexts);
    // Here the default depends on whether has finds the member, not on the value read, unlike the
    // null test in CreateStoryLineData. It comes after readTexts so that the table read cannot
    // overwrite it.
    if (!TNJsonMembers::has(json, "order"))
        d.order = QStringLiteral("1");
    // Each of the five members is assigned whatever text returns, null included. The std::string
    // made for the key lasts until the call ends, which keeps its c_str pointer usable.
    for (const QString &key : detailKeys())
        d.setDetail(key, text(json, TNJsonUtil::toStd(key).c_str()));
    d.sceneID = text(json, "sceneID");
    d.uintImage = list(json, "uintImage");
    d.isUintBgImage = flag(json, "isUintBgImage");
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
    // Unlike the storyline's table, this one has no "charactername" or "worldview", and "home"
    // comes straight from the relation without looking at the home state. The order of entries is
    // also the order of the profile keys in toJson.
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
    // The keys are derived from the table once, on first use, so the JSON keys and the service
    // mapping cannot drift apart.
    static const QStringList keys = [] {
        QStringList k;
        for (const auto &member : sceneRoleMembers())
            k << member.first;
        return k;
    }();
    return keys;
}

namespace {
const Texts<CreateScenesRoleModel> sceneRoleTexts{
    {"botID", &CreateScenesRoleModel::botID},   {"indexID", &CreateScenesRoleModel::indexID},
    {"name", &CreateScenesRoleModel::name},     {"avatar", &CreateScenesRoleModel::avatar},
    {"introduction", &CreateScenesRoleModel::introduction}, {"gender", &CreateScenesRoleModel::gender}};
}

TNJson CreateScenesRoleModel::toJson() const
{
    TNJson j = TNJson::object();
    writeTexts(j, *this, sceneRoleTexts);
    j["uintImage"] = listJson(uintImage);
    j["isUintAvatar"] = isUintAvatar;
    // These 23 keys sit between the eight members above and the three below, 34 in all. Profile
    // entries under other keys are not written.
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
    readTexts(json, m, sceneRoleTexts);
    // Only an absent member gets "2". The test follows readTexts, so the default is the last word
    // on a draft without a gender.
    if (!TNJsonMembers::has(json, "gender"))
        m.gender = QStringLiteral("2");
    m.uintImage = list(json, "uintImage");
    m.isUintAvatar = flag(json, "isUintAvatar");
    for (const QString &key : profileKeys()) {
        const QString value = text(json, TNJsonUtil::toStd(key).c_str());
        if (!value.isNull())
            m.profile.insert(key, value);
    }
    m.all = text(json, "all");
    if (TNJsonMembers::has(json, "book"))
        m.book = TNJsonMembers::any(json, "book");
    // Only a value that isInteger accepts is taken, so any other kind leaves isAll unset. The
    // check also has to come before get, which throws on a JSON type it cannot convert.
    const TNJson isAll = TNJsonMembers::any(json, "isAll");
    if (TNJsonUtil::isInteger(isAll))
        m.isAll = isAll.get<qint64>();
    return m;
}

std::optional<QByteArray> CreateScenesRoleModel::pickedAvatar() const
{
    return bytesOf(uintImage);
}

CreateScenesRoleModel CreateScenesRoleModel::fromRecord(const StorylineDetailInfoModel &record, bool addDataId)
{
    CreateScenesRoleModel m;
    // Without the flag botID stays null, which marks the role as a new one, although indexID is
    // still copied from the record.
    if (addDataId)
        m.botID = record.botID;
    m.indexID = record.indexID;
    m.name = record.name;
    m.avatar = record.avatar.isNull() ? QString() : BuilderLinks::rewrite(record.avatar);
    m.introduction = record.desc;
    // The record's gender replaces the member's initial "2" even when it is null, so the default
    // applies to drafts and new models but not here.
    m.gender = record.gender;
    if (record.aiInfo) {
        const StorylineAIInfo &ai = *record.aiInfo;
        for (const auto &[key, member] : sceneRoleMembers()) {
            const QString value = ai.text(member);
            // Texts the service did not supply are left out of the profile, and toJson later
            // writes those keys as null.
            if (!value.isNull())
                m.profile.insert(key, value);
        }
        m.isAll = ai.isAll;
        m.all = ai.text("AI_All");
        m.book = ai.aiBook;
    }
    return m;
}
