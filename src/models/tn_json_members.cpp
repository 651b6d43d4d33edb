/*
 * A lookup builds a short-lived TNJsonReader over the caller's JSON, and the typed ones turn an
 * unsuitable member into absent, false or none instead of an error.
 */
#include "models/tn_json_members.h"

QString TNJsonMembers::text(const TNJson &json, const char *key)
{
    const TNJsonReader r(json);
    const TNJson &v = r.value(key);
    if (v.is_null() || v.is_structured())
        return QString();
    return TNJsonUtil::textForm(v);
}

bool TNJsonMembers::flag(const TNJson &json, const char *key)
{
    const TNJson &v = TNJsonReader(json).value(key);
    return v.is_boolean() && v.get<bool>();
}

std::optional<QVariantList> TNJsonMembers::list(const TNJson &json, const char *key)
{
    const TNJson &v = TNJsonReader(json).value(key);
    // An empty array passes and gives an empty list, which stays distinct from none.
    if (!v.is_array())
        return std::nullopt;
    return TNJsonUtil::toVariant(v).toList();
}

TNJson TNJsonMembers::any(const TNJson &json, const char *key)
{
    return TNJsonReader(json).value(key);
}

bool TNJsonMembers::has(const TNJson &json, const char *key)
{
    return TNJsonReader(json).has(key);
}
