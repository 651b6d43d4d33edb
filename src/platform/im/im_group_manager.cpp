// The group manager (groups, members, attributes, community topics) and the community manager.

#include <QJsonArray>

#include "im_manager.h"
#include "im_wire.h"

using namespace ImWire;

// Builds the arguments of group, member and topic operations, sends them through the shared client
// and reads the answers into records. Much of the work is in shaping what goes out: defaults are
// filled in, some unset fields are left out and a page size is capped, so the request depends on
// which fields of a record the caller has set. Operations with a result pass a reader along, the
// others report a code and a description. The community manager forwards to the group manager and
// sends nothing itself.
void V2TIMGroupManager::createGroup(const V2TimGroupInfo &info, const QList<V2TimGroupMemberFullInfo> &members,
                                    ImValueDone<QString> done, QObject *context)
{
    // Of a member's record just the user and the role are sent; a name card or custom fields set
    // by the caller do not go out with the creation.
    QJsonArray memberList;
    for (const V2TimGroupMemberFullInfo &m : members)
        memberList.append(QJsonObject{{QStringLiteral("userID"), m.userID}, {QStringLiteral("role"), m.role}});
    // An empty type becomes "Work". The name, introduction and notification are sent even when
    // empty, unlike the two optional fields below.
    QJsonObject args{{QStringLiteral("groupType"), info.groupType.isEmpty() ? QStringLiteral("Work") : info.groupType},
                     {QStringLiteral("groupName"), info.groupName},
                     {QStringLiteral("introduction"), info.introduction},
                     {QStringLiteral("notification"), info.notification},
                     {QStringLiteral("memberList"), memberList}};
    if (!info.faceUrl.isEmpty())
        args.insert(QStringLiteral("faceUrl"), info.faceUrl);
    // An empty groupID is left out instead of being sent as an empty text. The answer is read as a
    // bare string, and a value of another type gives an empty one.
    if (!info.groupID.isEmpty())
        args.insert(QStringLiteral("groupID"), info.groupID);
    m_client->call(QStringLiteral("createGroup"), args, std::move(done), context, [](const QJsonValue &v) { return v.toString(); });
}

void V2TIMGroupManager::getGroupsInfo(const QStringList &groupIDs, ImValueDone<QList<V2TimGroupInfoResult>> done,
                                      QObject *context)
{
    m_client->call(QStringLiteral("getGroupsInfo"), {{QStringLiteral("groupIDList"), toArray(groupIDs)}}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimGroupInfoResult>(v, groupInfoResult); });
}

void V2TIMGroupManager::setGroupInfo(const V2TimGroupInfo &info, ImDone done, QObject *context)
{
    // Only what the record sets goes out: texts that are not null, the mute flag when asked.
    QJsonObject args{{QStringLiteral("groupID"), info.groupID}};
    // A flag has no null state that could mean "not set", so changesAllMuted tells a wish to
    // unmute (isAllMuted false) from a record that says nothing about muting.
    if (info.changesAllMuted)
        args.insert(QStringLiteral("isAllMuted"), info.isAllMuted);
    // Null and empty differ here: QString() leaves the key out, while QStringLiteral("") sends an
    // empty text. Code that fills the record must keep that difference, or it changes fields it
    // did not mean to touch.
    putText(args, "groupName", info.groupName);
    putText(args, "introduction", info.introduction);
    putText(args, "notification", info.notification);
    putText(args, "faceUrl", info.faceUrl);
    // An empty map counts as not set, so this call cannot send an empty customInfo.
    if (!info.customInfo.isEmpty())
        args.insert(QStringLiteral("customInfo"), fromMap(info.customInfo));
    m_client->callPlain(QStringLiteral("setGroupInfo"), args, std::move(done), context);
}

// The map is sent even when it is empty, unlike customInfo in setGroupInfo.
void V2TIMGroupManager::setGroupAttributes(const QString &groupID, const QMap<QString, QString> &attributes, ImDone done,
                                           QObject *context)
{
    m_client->callPlain(QStringLiteral("setGroupAttributes"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("attributes"), fromMap(attributes)}},
                        std::move(done), context);
}

void V2TIMGroupManager::getGroupAttributes(const QString &groupID, ImValueDone<QMap<QString, QString>> done, QObject *context)
{
    m_client->call(QStringLiteral("getGroupAttributes"), {{QStringLiteral("groupID"), groupID}}, std::move(done), context,
                   [](const QJsonValue &v) { return textMap(v); });
}

void V2TIMGroupManager::getGroupMemberList(const QString &groupID, int filter, const QString &nextSeq, int count,
                                           ImValueDone<V2TimGroupMemberInfoResult> done, QObject *context)
{
    // Here the service cuts the pages, unlike in getConversationList. An empty nextSeq becomes
    // "0", the first page. A count of 20 stays 20, 250 is cut to 100, and 0 or -5 also becomes
    // 100.
    const QJsonObject args{{QStringLiteral("groupID"), groupID}, {QStringLiteral("filter"), filter},
                           {QStringLiteral("nextSeq"), nextSeq.isEmpty() ? QStringLiteral("0") : nextSeq},
                           {QStringLiteral("count"), count > 0 ? qMin(count, 100) : 100}};
    m_client->call(QStringLiteral("getGroupMemberList"), args, std::move(done), context, [](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        V2TimGroupMemberInfoResult r;
        r.nextSeq = text(o, "nextSeq");
        // A missing position becomes "0", the same value that asks for the first page. A caller
        // that loops has to stop on "0", as sending it back would start the list over.
        if (r.nextSeq.isEmpty())
            r.nextSeq = QStringLiteral("0");
        r.memberInfoList = list<V2TimGroupMemberFullInfo>(o.value(QLatin1String("memberInfoList")), memberFull);
        return r;
    });
}

void V2TIMGroupManager::getGroupMembersInfo(const QString &groupID, const QStringList &memberList,
                                            ImValueDone<QList<V2TimGroupMemberFullInfo>> done, QObject *context)
{
    m_client->call(QStringLiteral("getGroupMembersInfo"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("memberList"), toArray(memberList)}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimGroupMemberFullInfo>(v, memberFull); });
}

void V2TIMGroupManager::setGroupMemberInfo(const QString &groupID, const V2TimGroupMemberFullInfo &info, ImDone done,
                                           QObject *context)
{
    // The name card goes out whether or not it is empty; customInfo is the one part that is left
    // out when unset.
    QJsonObject args{{QStringLiteral("groupID"), groupID}, {QStringLiteral("userID"), info.userID},
                     {QStringLiteral("nameCard"), info.nameCard}};
    if (!info.customInfo.isEmpty())
        args.insert(QStringLiteral("customInfo"), fromMap(info.customInfo));
    m_client->callPlain(QStringLiteral("setGroupMemberInfo"), args, std::move(done), context);
}

void V2TIMGroupManager::muteGroupMember(const QString &groupID, const QString &userID, int seconds, ImDone done,
                                        QObject *context)
{
    m_client->callPlain(QStringLiteral("muteGroupMember"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("userID"), userID}, {QStringLiteral("seconds"), seconds}},
                        std::move(done), context);
}

void V2TIMGroupManager::getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context)
{
    m_client->call(QStringLiteral("getJoinedCommunityList"), {}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimGroupInfo>(v, groupInfo); });
}

// Passes false to topicArgs where setTopicInfo passes true, so a change to topicArgs has to be
// checked for both creating and changing a topic.
void V2TIMGroupManager::createTopicInCommunity(const QString &groupID, const V2TimTopicInfo &topicInfo,
                                               ImValueDone<QString> done, QObject *context)
{
    m_client->call(QStringLiteral("createTopicInCommunity"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("topicInfo"), topicArgs(topicInfo, false)}},
                   std::move(done), context, [](const QJsonValue &v) { return v.toString(); });
}

// The answer is a list of results, so a callback code of 0 covers the request and the entries have
// to be read for the topics.
void V2TIMGroupManager::deleteTopicFromCommunity(const QString &groupID, const QStringList &topicIDs,
                                                 ImValueDone<QList<V2TimTopicOperationResult>> done, QObject *context)
{
    m_client->call(QStringLiteral("deleteTopicFromCommunity"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("topicIDList"), toArray(topicIDs)}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimTopicOperationResult>(v, topicOperationResult); });
}

// No group ID is sent beside the record, so whatever identifies the topic has to be inside
// topicInfo.
void V2TIMGroupManager::setTopicInfo(const V2TimTopicInfo &topicInfo, ImDone done, QObject *context)
{
    m_client->callPlain(QStringLiteral("setTopicInfo"), {{QStringLiteral("topicInfo"), topicArgs(topicInfo, true)}}, std::move(done), context);
}

void V2TIMGroupManager::getTopicInfoList(const QString &groupID, const QStringList &topicIDs,
                                         ImValueDone<QList<V2TimTopicInfoResult>> done, QObject *context)
{
    m_client->call(QStringLiteral("getTopicInfoList"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("topicIDList"), toArray(topicIDs)}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimTopicInfoResult>(v, topicInfoResult); });
}

// Uses the group manager's request, so both ways of asking send the same operation and read the
// answer alike.
void V2TIMCommunityManager::getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context)
{
    m_client->getGroupManager()->getJoinedCommunityList(std::move(done), context);
}
