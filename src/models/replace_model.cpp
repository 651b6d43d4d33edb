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
        array = stored;
    }
    QList<ReplaceModel> list;
    if (!array.is_array())
        return list;
    for (const TNJson &element : array) {
        if (!element.is_object() || element.empty())
            continue;
        const auto first = element.begin();
        list.append({TNJsonUtil::fromStd(first.key()),
                     first.value().is_null() ? QString(QLatin1String("")) : TNJsonUtil::textForm(first.value())});
    }
    return list;
}
