#pragma once

// The communities' small rules, kept free of state so tables of cases can check them: topic
// sections, the topic row's texts, the unread badge, which messages mention or answer the user,
// the official communities offered per language and the local do-not-disturb map.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/im/im_types.h"

// One section of a community's topics: the topics that share one custom string, in the service's
// order. The label is what the section header shows; the topic records keep their own custom
// string untouched (a blank one stays blank), so a record sent back to the service never carries
// a label translated for this user.
struct TopicSection {
    QString label;
    QList<V2TimTopicInfo> topics;
};

namespace CommunityRules {

// The label of the section of topics without a custom string, in the interface language.
QString defaultSectionLabel();

// Groups topics into sections by their custom string: sections in the order their key first
// occurs, topics in the given order. A custom string that is blank after trimming belongs to the
// section labelled `defaultLabel` (the translated default when none is given).
QList<TopicSection> _groupByCustomString(const QList<V2TimTopicInfo> &topics,
                                         const QString &defaultLabel = QString());

// The section key of one topic (its custom string, or the default label when blank).
QString sectionKey(const V2TimTopicInfo &topic, const QString &defaultLabel);

// The preview of a topic's last message: "" without one, "[Image]", "[Video]", a custom
// message's data, else the text ("[Message]" when it has none).
QString contentFromMsg(const std::optional<V2TimMessage> &message);

// The unread badge: "" for 0 or less (no badge), the number below 100, "99+" above.
QString badgeText(int unreadCount);

// What a community message means to the user: it mentions the user, answers one of the user's
// messages, or neither.
enum class MentionKind { None, Mention, Reply };
MentionKind mentionKindOf(const V2TimMessage &message, const QString &selfID);

// The indices of `officialGroupIDs` offered on the join screen: 0 and 1 for a language code that
// contains "zh", 2 and 3 for every other.
QList<int> offeredOfficialIndices(const QString &languageCode);
// The literal label of an official community by its index ("" outside 0 to 3).
QString officialLabel(int index);

// The preference of the local do-not-disturb map and its reading: the entry of a community,
// false when the preference or the entry is missing, none when the preference cannot be read or
// the entry is no boolean.
inline const QString muteMapKey = QStringLiteral("CommunityMuteMapKey");
std::optional<bool> readDoNotDisturb(const QString &groupID);
// Sets one entry and writes the whole map back; false when the store refused it.
bool writeDoNotDisturb(const QString &groupID, bool value);

// A member role that manages the community (administrator 300 or owner 400).
bool isManagerRole(int role);

} // namespace CommunityRules
