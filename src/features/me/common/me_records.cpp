/*
 * Turns service answers about creations, profiles and blocked authors into typed values, keeping
 * no state between calls. A container of the wrong shape gives nullopt, while an unusable entry
 * inside a good list is merely left out, so callers can tell a failed answer from an empty one.
 * Profiles take their ID from the key they are stored under.
 */
#include "features/me/common/me_records.h"

#include <QJsonArray>

#include "foundation/tn_json.h"

namespace MeRecords {

QVariantMap Creation::toVariant() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("picture"), picture}};
}

// Accepts strings and numbers alike; a missing member, null, bool, array or object becomes an
// empty string.
static QString text(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() || v.isDouble() ? TNJsonUtil::textForm(v) : QString();
}

std::optional<QList<Creation>> publicCreations(const QJsonObject &answer, bool scenes)
{
    // A missing or null "list" means the user has no creations and gives an empty list; only a
    // value of another type, such as a string, counts as a bad answer.
    const QJsonValue list = answer.value(QStringLiteral("list"));
    if (list.isUndefined() || list.isNull())
        return QList<Creation>();
    if (!list.isArray())
        return std::nullopt;
    QList<Creation> out;
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject o = entry.toObject();
        Creation c;
        c.id = text(o, scenes ? "Multi_ID" : "Bot_ID");
        c.name = text(o, "Name");
        c.picture = text(o, scenes ? "Bg" : "Avator");
        // toString() gives an empty string for anything but a JSON string, so a numeric 1 does not
        // count as public.
        c.isPublic = o.value(QStringLiteral("Public")).toString() == QLatin1String("1");
        if (c.isPublic)
            out.append(c);
    }
    return out;
}

static std::optional<TNUserProfileModel> profileOf(const QJsonValue &value, const QString &userId)
{
    if (!value.isObject())
        return std::nullopt;
    auto profile = TNUserProfileModel::fromJson(TNJsonUtil::fromQJson(value));
    if (!profile)
        return std::nullopt;
    // The ID asked for replaces whatever ID the profile's own JSON carried.
    profile->ID = userId;
    return profile;
}

std::optional<TNUserProfileModel> otherProfile(const QJsonObject &answer, const QString &userId)
{
    const QJsonValue list = answer.value(QStringLiteral("list"));
    if (!list.isObject())
        return std::nullopt;
    // An unknown user gives an undefined value here, which profileOf rejects along with every
    // other non-object.
    return profileOf(list.toObject().value(userId), userId);
}

std::optional<QList<TNUserProfileModel>> otherProfiles(const TNJson &answer)
{
    // The order of the tests matters: answer["list"] is read only once the answer is known to be
    // an object that has that key.
    if (!answer.is_object() || !answer.contains("list") || !answer["list"].is_object())
        return std::nullopt;
    QList<TNUserProfileModel> out;
    for (auto it = answer["list"].begin(); it != answer["list"].end(); ++it) {
        if (!it.value().is_object())
            continue;
        auto profile = TNUserProfileModel::fromJson(it.value());
        if (!profile)
            continue;
        profile->ID = TNJsonUtil::fromStd(it.key());
        out.append(*profile);
    }
    return out;
}

std::optional<QVariantList> blockedAuthors(const QJsonObject &answer)
{
    // toObject() gives an empty object when "list" is missing or of another type, so the one array
    // test below covers both levels.
    const QJsonValue authors = answer.value(QStringLiteral("list")).toObject().value(QStringLiteral("Author"));
    if (!authors.isArray())
        return std::nullopt;
    return authors.toArray().toVariantList();
}
}
