#pragma once

#include <QVariantList>
#include <optional>

#include <QList>
#include <QString>

#include "foundation/tn_json.h"

// One key and value pair: a replacement word or a world-book entry. Lists of them are stored as
// a JSON list of one-entry objects, [{"key": "value"}, ...], in list order.
struct ReplaceModel {
    QString key;
    QString value;

    bool operator==(const ReplaceModel &other) const = default;

    // {key: value}
    TNJson toMapJson() const;
    // The list as a JSON array of one-entry objects (an empty array for an empty list).
    static TNJson modelListToJson(const QList<ReplaceModel> &list);
    // The stored text form: "" for an empty list, else the compact JSON text of the array.
    static QString modelListToData(const QList<ReplaceModel> &list);
    // Reads a stored value: null, undecodable text or any other kind gives an empty list; a text
    // is decoded as JSON; every element that is an object with a member gives one entry (its first
    // key and its first value as text); other elements are skipped.
    static QList<ReplaceModel> modelListFromData(const TNJson &stored);

    // The replacement-word form: an array of {"from", "to"} objects.
    static QVariantList toFromToList(const QList<ReplaceModel> &list);
    // Reads the text (or array) of {"from", "to"} objects. None when the value is not an array
    // or JSON text of one, or when an element is not an object of two texts: a list that was
    // read only in part is never offered as the whole list.
    static std::optional<QList<ReplaceModel>> fromFromToList(const TNJson &value);
};
