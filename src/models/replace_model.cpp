/*
 * Converts lists of key and value pairs to and from two JSON shapes: one-entry objects for storage
 * and from/to objects for replacement words. The storage reader drops elements it cannot use and
 * returns the rest, while the from/to reader gives up the whole list at the first bad element.
 * Both accept an array or a text holding one.
 */
#include "models/replace_model.h"

TNJson ReplaceModel::toMapJson() const
{
    TNJson entry = TNJson::object();
    entry[TNJsonUtil::toStd(key)] = TNJsonUtil::toStd(value);
    return entry;
}

TNJson ReplaceModel::modelListToJson(const QList<ReplaceModel> &list)
{
    TNJson array = TNJson::array();
    for (const ReplaceModel &entry : list)
        array.push_back(entry.toMapJson());
    return array;
}

QString ReplaceModel::modelListToData(const QList<ReplaceModel> &list)
{
    if (list.isEmpty())
        return QString(QLatin1String(""));
    return TNJsonUtil::toText(modelListToJson(list));
}

QList<ReplaceModel> ReplaceModel::modelListFromData(const TNJson &stored)
{
    TNJson array;
    if (stored.is_string()) {
        const auto decoded = TNJsonUtil::parse(TNJsonUtil::fromStd(stored.get<std::string>()));
        if (!decoded)
            return {};
        array = *decoded;
    } else {
        // Null and other kinds also pass through here and are turned away by the array test below.
        array = stored;
    }
    QList<ReplaceModel> list;
    if (!array.is_array())
        return list;
    for (const TNJson &element : array) {
        // The emptiness test must come before begin() is read, since an empty object has no first
        // member.
        if (!element.is_object() || element.empty())
            continue;
        const auto first = element.begin();
        list.append({TNJsonUtil::fromStd(first.key()),
                     first.value().is_null() ? QString(QLatin1String("")) : TNJsonUtil::textForm(first.value())});
    }
    return list;
}

QVariantList ReplaceModel::toFromToList(const QList<ReplaceModel> &list)
{
    QVariantList out;
    for (const ReplaceModel &entry : list)
        out.append(QVariantMap{{QStringLiteral("from"), entry.key}, {QStringLiteral("to"), entry.value}});
    return out;
}

std::optional<QList<ReplaceModel>> ReplaceModel::fromFromToList(const TNJson &value)
{
    TNJson array = value;
    if (value.is_string()) {
        const auto decoded = TNJsonUtil::parse(TNJsonUtil::fromStd(value.get<std::string>()));
        if (!decoded)
            return std::nullopt;
        array = *decoded;
    }
    if (!array.is_array())
        return std::nullopt;
    QList<ReplaceModel> list;
    for (const TNJson &element : array) {
        if (!element.is_object())
            return std::nullopt;
        const auto from = element.find("from");
        const auto to = element.find("to");
        // The end() tests come first because a missing member's iterator must not be dereferenced.
        // A null or a number is refused here, whereas modelListFromData would turn it into text.
        if (from == element.end() || to == element.end() || !from->is_string() || !to->is_string())
            return std::nullopt;
        list.append({TNJsonUtil::fromStd(from->get<std::string>()), TNJsonUtil::fromStd(to->get<std::string>())});
    }
    return list;
}
