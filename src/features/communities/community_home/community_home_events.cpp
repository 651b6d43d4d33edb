// The community tab's session and messaging events: sign-in and sign-out, mentions and replies,
// and the changes of the community and its topics.

#include <QPointer>

#include "features/communities/community_home/community_home_controller.h"

namespace {
// The text of a community that a change of this type sets; none for the types the tab ignores.
QString V2TimGroupInfo::*changedText(int type)
{
    switch (type) {
    case V2TIM_GROUP_INFO_CHANGE_TYPE_NAME:
        return &V2TimGroupInfo::groupName;
    case V2TIM_GROUP_INFO_CHANGE_TYPE_INTRODUCTION:
        return &V2TimGroupInfo::introduction;
    case V2TIM_GROUP_INFO_CHANGE_TYPE_FACE:
        return &V2TimGroupInfo::faceUrl;
    default:
        return nullptr;
    }
}
}

void CommunityHomeController::userLogined()
{
    QPointer<CommunityHomeController> self(this);
    Userservice::instance()->getJoinedCommunity(this, [self](bool found) {
        if (!self)
            return;
        if (!found) {
            self->m_currentOfficialGroup.clear();
            self->clearDatas();
            return;
        }
        self->setSelectedIndex(0);
        self->setIsAdmin(self->computeIsAdmin());
        self->m_currentOfficialGroup = Userservice::instance()->joinedCommunityIds().first();
        self->refreshGroupData();
    });
}

void CommunityHomeController::userProfileModelUpdate(const TNUserProfileModel &profile)
{
    m_userProfile = profile;
    emit userProfileChanged();
}

void CommunityHomeController::userLogout()
{
    ++m_refreshGeneration;
    ++m_topicGeneration;
    m_topicCreatedTimer.stop();
    m_currentOfficialGroup.clear();
    m_atMeMsgMap.clear();
    m_replyMeMsgMap.clear();
    setGroupInfoList({});
    clearDatas();
    setIsAdmin(false);
    setSelectedIndex(0);
    setRefreshing(false);
    m_userProfile.reset();
    emit userProfileChanged();
}

void CommunityHomeController::imRecivedCommunityMessage(const V2TimMessage &message)
{
    const CommunityRules::MentionKind kind = CommunityRules::mentionKindOf(message, selfID());
    if (kind == CommunityRules::MentionKind::None)
        return;
    QHash<QString, QStringList> &map = kind == CommunityRules::MentionKind::Reply ? m_replyMeMsgMap : m_atMeMsgMap;
    QStringList &ids = map[message.groupID];
    ids.append(message.msgID.isNull() ? QString(QLatin1String("")) : message.msgID);
    // A busy topic left unread for long keeps only its newest mentions and replies.
    if (ids.size() > jumpListCap)
        ids.remove(0, ids.size() - jumpListCap);
}

void CommunityHomeController::imCommunityInfoChanged(const QString &groupID, const QList<V2TimGroupChangeInfo> &changes)
{
    auto apply = [&changes](V2TimGroupInfo &info) {
        for (const V2TimGroupChangeInfo &change : changes) {
            if (change.type == V2TIM_GROUP_INFO_CHANGE_TYPE_SHUT_UP_ALL)
                info.isAllMuted = change.boolValue;
            else if (QString V2TimGroupInfo::*member = changedText(change.type))
                info.*member = change.value;
        }
    };
    bool railChanged = false;
    QList<V2TimGroupInfo> list = m_groupInfoList;
    for (V2TimGroupInfo &info : list) {
        if (info.groupID == groupID) {
            apply(info);
            railChanged = true;
        }
    }
    if (railChanged)
        setGroupInfoList(list);
    if (m_currentGroupInfo && m_currentGroupInfo->groupID == groupID) {
        V2TimGroupInfo current = *m_currentGroupInfo;
        apply(current);
        setCurrentGroupInfo(current);
    }
}

void CommunityHomeController::imTopicInfoChanged(const QString &groupID, const V2TimTopicInfo &topicInfo)
{
    if (m_topicSections.isEmpty() || groupID != m_currentOfficialGroup)
        return;
    const QString sender = topicInfo.lastMessage ? topicInfo.lastMessage->sender : QString();
    if (Userservice::instance()->hasBlockedUser(sender))
        return;
    const auto [s, i] = findTopic(topicInfo.topicID);
    if (s < 0)
        return;
    // The change may move the topic to another section, a new one included: the sections are
    // grouped again, in the order the topics stand.
    QList<V2TimTopicInfo> topics;
    for (const TopicSection &section : m_topicSections)
        topics += section.topics;
    for (V2TimTopicInfo &topic : topics) {
        if (topic.topicID != topicInfo.topicID)
            continue;
        // A change of the topic's own fields carries no message: its preview and count stay.
        const bool keepMessage = !topicInfo.lastMessage && topic.lastMessage;
        const std::optional<V2TimMessage> last = topic.lastMessage;
        const int unread = topic.unreadCount;
        topic = topicInfo;
        if (keepMessage) {
            topic.lastMessage = last;
            topic.unreadCount = unread;
        }
    }
    setTopicSections(CommunityRules::_groupByCustomString(topics));
}

void CommunityHomeController::imDeletedTipic(const QString &groupID, const QStringList &topicIDList)
{
    if (m_topicSections.isEmpty() || topicIDList.isEmpty() || groupID != m_currentOfficialGroup)
        return;
    // Every deleted topic goes, and a section left without topics goes with it.
    QList<TopicSection> sections = m_topicSections;
    bool changed = false;
    for (const QString &topicID : topicIDList) {
        for (int s = 0; s < sections.size(); ++s) {
            QList<V2TimTopicInfo> &topics = sections[s].topics;
            const auto it = std::find_if(topics.begin(), topics.end(), [&](const V2TimTopicInfo &t) { return t.topicID == topicID; });
            if (it == topics.end())
                continue;
            topics.erase(it);
            if (topics.isEmpty())
                sections.removeAt(s);
            changed = true;
            break;
        }
    }
    if (changed)
        setTopicSections(sections);
}

void CommunityHomeController::imCreatedNewTopic()
{
    if (m_currentOfficialGroup.isEmpty())
        return;
    m_topicCreatedTimer.start();
}
