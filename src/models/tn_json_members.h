#pragma once

#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <optional>

#include "foundation/tn_json.h"

// The lenient reading of a record's members, for records that must never fail as a whole: list
// items (one odd member must not lose the page) and what the client wrote itself (drafts, route
// arguments). It reads through `TNJsonReader`, so a value that is no object reads as an empty
// one. Its rules: a scalar member reads as its text form, a missing, null, array or object
// member as absent (a null QString); a flag is true only for JSON true; a list is its array or
// none.
namespace TNJsonMembers {
QString text(const TNJson &json, const char *key);
bool flag(const TNJson &json, const char *key);
std::optional<QVariantList> list(const TNJson &json, const char *key);
// The member's value as it stands (null when missing).
TNJson any(const TNJson &json, const char *key);
bool has(const TNJson &json, const char *key);

// A text member of a record with its JSON key: records list theirs once, in their JSON order,
// and read and write them through the two steps below.
template <class Record>
struct Text {
    const char *key;
    QString Record::*member;
};

template <class Record>
void readTexts(const TNJson &json, Record &record, std::initializer_list<Text<Record>> members)
{
    for (const Text<Record> &m : members)
        record.*(m.member) = text(json, m.key);
}

// Writes each member in list order; an absent text is written as null.
template <class Record>
void writeTexts(TNJson &json, const Record &record, std::initializer_list<Text<Record>> members)
{
    for (const Text<Record> &m : members)
        json[m.key] = tnText(record.*(m.member));
}
}
