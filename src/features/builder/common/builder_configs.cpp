/*
 * Turns the argument of a builder route into the configuration its page works with. Each
 * fromVariant first tries typed, which returns a configuration passed as itself, and otherwise
 * reads the value as a map, member by member. The helpers settle the odd cases in one place:
 * modeOf the mode, idOf the optional draft ID, and jsonMember with toJsonValue the nested records.
 * Members missing from the map end in defaults and raise no error.
 */
#include "features/builder/common/builder_records.h"

#include "foundation/tn_json.h"

// The route arguments of the builder pages: each configuration is handed over as itself, or as
// its map form (from a route opened with a plain map), whose records may come as JSON text.

namespace {
// Text is parsed as JSON, and text that does not parse gives a default TNJson. Other values go
// through TNJsonUtil::fromVariant.
TNJson toJsonValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        if (auto parsed = TNJsonUtil::parse(value.toString()))
            return *parsed;
        return TNJson();
    }
    return TNJsonUtil::fromVariant(value);
}

// The number 42 and the text "42" both give 42, while a missing value, "" and "abc" give none. 0
// is a present ID here, so callers have to test for presence and not for a nonzero number.
std::optional<qint64> idOf(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!ok || !value.isValid() || value.toString().isEmpty())
        return std::nullopt;
    return id;
}

// A configuration handed over as itself.
template <class Config>
std::optional<Config> typed(const QVariant &value)
{
    // The exact type is compared, because value<Config>() on a plain map would give a default
    // configuration and hide that the map form still has to be read.
    if (value.metaType() == QMetaType::fromType<Config>())
        return value.value<Config>();
    return std::nullopt;
}

// The builder mode of a configuration's map form; "create" when it names none.
CreateStoryLineType modeOf(const QVariantMap &map)
{
    // A text that fromText does not know falls back to create as well.
    return BuilderMode::fromText(map.value(QStringLiteral("type")).toString()).value_or(CreateStoryLineType::create);
}

// A record member of a map form, as its JSON (or none when missing or null).
std::optional<TNJson> jsonMember(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    // A variant holding nullptr is valid but null, and counts as missing just like an absent key.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return toJsonValue(value);
}
}

CreateRoleConfig CreateRoleConfig::fromVariant(const QVariant &value)
{
    if (auto config = typed<CreateRoleConfig>(value))
        return *config;
    CreateRoleConfig c;
    // A value that is no map gives an empty one, so the result is then a create configuration with
    // empty texts and no draft.
    const QVariantMap map = value.toMap();
    c.type = modeOf(map);
    c.roleID = map.value(QStringLiteral("roleID")).toString();
    c.isCopy = map.value(QStringLiteral("isCopy")).toBool();
    const QVariant model = map.value(QStringLiteral("roleCardModel"));
    // A plain map may still carry the typed record, which is then copied as it is; other forms go
    // through JSON. A missing or null model leaves the default record in place.
    if (model.metaType() == QMetaType::fromType<BuildRoleCardModel>())
        c.roleCardModel = model.value<BuildRoleCardModel>();
    else if (model.isValid() && !model.isNull())
        c.roleCardModel = BuildRoleCardModel::fromJson(toJsonValue(model));
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    return c;
}

CreateStoryLineConfig CreateStoryLineConfig::fromVariant(const QVariant &value)
{
    if (auto config = typed<CreateStoryLineConfig>(value))
        return *config;
    CreateStoryLineConfig c;
    const QVariantMap map = value.toMap();
    c.type = modeOf(map);
    c.storyIndex = map.value(QStringLiteral("storyIndex")).toString();
    const QVariant model = map.value(QStringLiteral("roleCardModel"));
    if (model.metaType() == QMetaType::fromType<BuildRoleCardModel>())
        c.roleCardModel = model.value<BuildRoleCardModel>();
    else if (model.isValid())
        c.roleCardModel = BuildRoleCardModel::fromJson(toJsonValue(model));
    // Has to follow the reading of the model: a nonempty roleID in the map replaces the one inside
    // the record, and an empty or missing one leaves the record's own.
    if (!map.value(QStringLiteral("roleID")).toString().isEmpty())
        c.roleCardModel.roleID = map.value(QStringLiteral("roleID")).toString();
    // Text that does not parse still yields a value, a default TNJson, so fromJson runs on it;
    // only a missing or null member is skipped.
    if (auto data = jsonMember(map, "storyLineData"))
        c.storyLineData = CreateStoryLineData::fromJson(*data);
    c.fromPageName = map.value(QStringLiteral("fromPageName")).toString();
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    c.isShowSkip = map.value(QStringLiteral("isShowSkip")).toBool();
    return c;
}

UniversalConfig UniversalConfig::fromVariant(const QVariant &value)
{
    if (auto config = typed<UniversalConfig>(value))
        return *config;
    const QVariantMap map = value.toMap();
    UniversalConfig c;
    c.limit = map.value(QStringLiteral("limit")).toInt();
    c.hintText = map.value(QStringLiteral("hintText")).toString();
    c.title = map.value(QStringLiteral("title")).toString();
    c.text = map.value(QStringLiteral("text")).toString();
    // -1 keeps a missing byteLimit apart from an explicit 0, whereas a missing limit simply
    // becomes 0.
    c.byteLimit = map.value(QStringLiteral("byteLimit"), -1).toInt();
    return c;
}

CreateSceneConfig CreateSceneConfig::fromVariant(const QVariant &value)
{
    if (auto config = typed<CreateSceneConfig>(value))
        return *config;
    CreateSceneConfig c;
    const QVariantMap map = value.toMap();
    c.type = modeOf(map);
    c.sceneID = map.value(QStringLiteral("sceneID")).toString();
    c.backRouteName = map.value(QStringLiteral("backRouteName")).toString();
    if (auto model = jsonMember(map, "sceneCardModel"))
        c.sceneCardModel = BuildSceneCardModel::fromJson(*model);
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    return c;
}

CreateSceneStoryLineConfig CreateSceneStoryLineConfig::fromVariant(const QVariant &value)
{
    if (auto config = typed<CreateSceneStoryLineConfig>(value))
        return *config;
    CreateSceneStoryLineConfig c;
    const QVariantMap map = value.toMap();
    c.type = modeOf(map);
    c.storyIndex = map.value(QStringLiteral("storyIndex")).toString();
    c.sceneID = map.value(QStringLiteral("sceneID")).toString();
    // Only the card's botID is filled here, from the sceneID read just above, so the order of
    // these two lines matters.
    c.sceneCardModel.botID = c.sceneID;
    c.backRouteName = map.value(QStringLiteral("backRouteName")).toString();
    if (auto data = jsonMember(map, "storyLineData"))
        c.storyLineData = CreateSceneSLData::fromJson(*data);
    c.draftID = idOf(map.value(QStringLiteral("draftID")));
    return c;
}

CreateSceneSubRoleConfig CreateSceneSubRoleConfig::fromVariant(const QVariant &value)
{
    if (auto config = typed<CreateSceneSubRoleConfig>(value))
        return *config;
    CreateSceneSubRoleConfig c;
    const QVariantMap map = value.toMap();
    c.type = modeOf(map);
    c.storyLineIndex = map.value(QStringLiteral("storyLineIndex")).toString();
    c.sceneID = map.value(QStringLiteral("sceneID")).toString();
    c.backRouteName = map.value(QStringLiteral("backRouteName")).toString();
    return c;
}
