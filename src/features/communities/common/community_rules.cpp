/*
 * Turns topics, messages and stored settings into the values the community screens show, without
 * keeping state between calls. Sectioning runs each topic through sectionKey, so a topic looked up
 * alone gets the same key as in the grouped list when both use the same default label. The
 * do-not-disturb pair reads and writes one JSON map in the preferences, keyed by group ID.
 */
#include "features/communities/common/community_rules.h"

#include <QJsonDocument>
#include <QJsonValue>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "services/tn_v2_message_model.h"

namespace CommunityRules {

QString defaultSectionLabel()
{
    return LanguageConfig::translate(QStringLiteral("分组1"));
}

// Trimming only decides whether the string is blank; the key itself is returned untrimmed, so "A"
// and "A " are two sections.
QString sectionKey(const V2TimTopicInfo &topic, const QString &defaultLabel)
{
    if (topic.customString.trimmed().isEmpty())
        return defaultLabel.isEmpty() ? defaultSectionLabel() : defaultLabel;
    return topic.customString;
}

QList<TopicSection> _groupByCustomString(const QList<V2TimTopicInfo> &topics, const QString &defaultLabel)
{
    // Resolved once before the loop, so the blank topics share one label and the translation isn't
    // looked up for each.
    const QString fallback = defaultLabel.isEmpty() ? defaultSectionLabel() : defaultLabel;
    QList<TopicSection> sections;
    for (const V2TimTopicInfo &topic : topics) {
        const QString key = sectionKey(topic, fallback);
        auto it = std::find_if(sections.begin(), sections.end(), [&](const TopicSection &s) { return s.label == key; });
        if (it == sections.end()) {
            sections.append(TopicSection{key, {}});
            // append may move the list's storage, so the iterator is taken anew.
            it = sections.end() - 1;
        }
        it->topics.append(topic);
    }
    return sections;
}

QString contentFromMsg(const std::optional<V2TimMessage> &message)
{
    if (!message)
        return QString();
    switch (message->elemType) {
    case V2TIM_ELEM_TYPE_IMAGE:
        return QStringLiteral("[Image]");
    case V2TIM_ELEM_TYPE_VIDEO:
        return QStringLiteral("[Video]");
    case V2TIM_ELEM_TYPE_CUSTOM:
        return message->customElem ? message->customElem->data : QString();
    default:
        // Tests for null, not empty: a text element holding "" gives "" and not "[Message]".
        if (message->textElem && !message->textElem->text.isNull())
            return message->textElem->text;
        return QStringLiteral("[Message]");
    }
}

QString badgeText(int unreadCount)
{
    if (unreadCount <= 0)
        return QString();
    // 99 gives "99" and 100 gives "99+".
    if (unreadCount < 100)
        return QString::number(unreadCount);
    return QStringLiteral("99+");
}

MentionKind mentionKindOf(const V2TimMessage &message, const QString &selfID)
{
    // The empty selfID must stop here: a quoted message without a userID reads as "" below and
    // would otherwise count as the user's own.
    if (message.groupID.isEmpty() || selfID.isEmpty())
        return MentionKind::None;
    // A custom message can only be a reply: its extension is read as the JSON of the quoted
    // message, whose sender is compared with the user. Its list of mentioned users isn't
    // consulted.
    if (message.elemType == V2TIM_ELEM_TYPE_CUSTOM) {
        const QString extension = message.customElem ? message.customElem->extension : QString();
        const QJsonDocument doc = QJsonDocument::fromJson(extension.toUtf8());
        if (!doc.isObject())
            return MentionKind::None;
        const std::optional<TNV2MessagModel> quoted = TNV2MessagModel::fromJson(doc.object());
        if (quoted && quoted->userID.value_or(QString()) == selfID)
            return MentionKind::Reply;
        return MentionKind::None;
    }
    return message.groupAtUserList.contains(selfID) ? MentionKind::Mention : MentionKind::None;
}

QList<int> offeredOfficialIndices(const QString &languageCode)
{
    // "zh", "zh-Hans" and "zh_TW" all match, as the code is searched for the two letters.
    if (languageCode.contains(QStringLiteral("zh")))
        return {0, 1};
    return {2, 3};
}

QString officialLabel(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("官方Pelune社区");
    case 1:
        return QStringLiteral("官方其他社区");
    case 2:
        return QStringLiteral("Official Pelune Community");
    case 3:
        return QStringLiteral("Official Other Communities");
    default:
        return QString();
    }
}

std::optional<bool> readDoNotDisturb(const QString &groupID)
{
    if (!SharedPreferencesTool::contains(muteMapKey))
        return false;
    const QString text = SharedPreferencesTool::getString(muteMapKey);
    if (text.isEmpty())
        return false;
    const std::optional<QJsonObject> map = SharedPreferencesTool::getObject(muteMapKey);
    if (!map)
        return std::nullopt;
    const QJsonValue entry = map->value(groupID);
    // A missing entry means not muted, but a stored JSON null isn't undefined and falls through to
    // the check below, giving none.
    if (entry.isUndefined())
        return false;
    if (!entry.isBool())
        return std::nullopt;
    return entry.toBool();
}

bool writeDoNotDisturb(const QString &groupID, bool value)
{
    // Starts from the stored map so that other communities keep their entries; without a readable
    // one it starts empty.
    QJsonObject map = SharedPreferencesTool::getObject(muteMapKey).value_or(QJsonObject());
    map.insert(groupID, value);
    return SharedPreferencesTool::putObject(muteMapKey, map);
}

bool isManagerRole(int role)
{
    return role == 300 || role == 400;
}

} // namespace CommunityRules
