#include "im_wire.h"

namespace ImWire {

QString text(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return QString();
}

qint64 number(const QJsonObject &o, const char *key, qint64 fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // A number outside the 64-bit range, or with a fraction, reads as the fallback.
    return v.isDouble() ? v.toInteger(fallback) : fallback;
}

static bool flag(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toBool(false);
}

QStringList textList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray()) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

QJsonArray toArray(const QStringList &list)
{
    QJsonArray out;
    for (const QString &s : list)
        out.append(s);
    return out;
}

QMap<QString, QString> textMap(const QJsonValue &value)
{
    QMap<QString, QString> out;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        out.insert(it.key(), it.value().isString() ? it.value().toString() : QString());
    return out;
}

QJsonObject fromMap(const QMap<QString, QString> &map)
{
    QJsonObject out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

V2TimGroupMemberInfo member(const QJsonObject &o)
{
    return V2TimGroupMemberInfo{text(o, "userID"), text(o, "nickName"), text(o, "nameCard"), text(o, "faceUrl")};
}

V2TimGroupMemberChangeInfo memberChange(const QJsonObject &o)
{
    return V2TimGroupMemberChangeInfo{text(o, "userID"), number(o, "muteTime")};
}

V2TimGroupChangeInfo groupChange(const QJsonObject &o)
{
    return V2TimGroupChangeInfo{int(number(o, "type")), text(o, "value"), text(o, "key"), flag(o, "boolValue")};
}

V2TimMessage message(const QJsonObject &o)
{
    V2TimMessage m;
    m.msgID = text(o, "msgID");
    if (o.value(QLatin1String("timestamp")).isDouble())
        m.timestamp = number(o, "timestamp");
    m.sender = text(o, "sender");
    m.nickName = text(o, "nickName");
    m.nameCard = text(o, "nameCard");
    m.faceUrl = text(o, "faceUrl");
    m.groupID = text(o, "groupID");
    m.userID = text(o, "userID");
    if (o.value(QLatin1String("status")).isDouble())
        m.status = int(number(o, "status"));
    m.elemType = int(number(o, "elemType", V2TIM_ELEM_TYPE_NONE));
    m.cloudCustomData = text(o, "cloudCustomData");
    m.isSelf = flag(o, "isSelf");
    m.isRead = flag(o, "isRead");
    m.seq = number(o, "seq");
    m.groupAtUserList = textList(o.value(QLatin1String("atUserList")));
    switch (m.elemType) {
    case V2TIM_ELEM_TYPE_TEXT:
        m.textElem = V2TimTextElem{text(o, "text")};
        break;
    case V2TIM_ELEM_TYPE_CUSTOM: {
        const QJsonObject c = o.value(QLatin1String("custom")).toObject();
        m.customElem = V2TimCustomElem{text(c, "data"), text(c, "desc"), text(c, "extension")};
        break;
    }
    case V2TIM_ELEM_TYPE_IMAGE: {
        const QJsonObject i = o.value(QLatin1String("image")).toObject();
        V2TimImage image;
        image.url = text(i, "url");
        image.uuid = image.url;
        image.width = int(number(i, "width"));
        image.height = int(number(i, "height"));
        image.size = int(number(i, "size"));
        QList<V2TimImage> list;
        for (int type : {0, 1, 2}) {
            image.type = type;
            list.append(image);
        }
        m.imageElem = V2TimImageElem{QString(), list};
        break;
    }
    case V2TIM_ELEM_TYPE_VIDEO: {
        const QJsonObject v = o.value(QLatin1String("video")).toObject();
        V2TimVideoElem video;
        video.videoUrl = text(v, "url");
        video.UUID = video.videoUrl;
        video.videoType = text(v, "type");
        video.videoSize = int(number(v, "size"));
        video.duration = int(number(v, "duration"));
        video.snapshotUrl = text(v, "snapshotUrl");
        video.snapshotWidth = int(number(v, "snapshotWidth"));
        video.snapshotHeight = int(number(v, "snapshotHeight"));
        m.videoElem = video;
        break;
    }
    case V2TIM_ELEM_TYPE_GROUP_TIPS: {
        const QJsonObject t = o.value(QLatin1String("tips")).toObject();
        V2TimGroupTipsElem tips;
        tips.groupID = m.groupID;
        tips.type = int(number(t, "type"));
        if (t.value(QLatin1String("opMember")).isObject())
            tips.opMember = member(t.value(QLatin1String("opMember")).toObject());
        tips.memberList = list<V2TimGroupMemberInfo>(t.value(QLatin1String("memberList")), member);
        tips.groupChangeInfoList = list<V2TimGroupChangeInfo>(t.value(QLatin1String("groupChangeInfoList")), groupChange);
        tips.memberChangeInfoList = list<V2TimGroupMemberChangeInfo>(t.value(QLatin1String("memberChangeInfoList")), memberChange);
        tips.memberCount = int(number(t, "memberCount"));
        m.groupTipsElem = tips;
        break;
    }
    default:
        break;
    }
    return m;
}

QList<V2TimMessage> messages(const QJsonValue &value)
{
    return list<V2TimMessage>(value, message);
}

QJsonObject elementArgs(const V2TimMessage &m)
{
    QJsonObject args{{QStringLiteral("elemType"), m.elemType}};
    if (m.textElem)
        args.insert(QStringLiteral("text"), m.textElem->text);
    if (m.customElem)
        args.insert(QStringLiteral("custom"), QJsonObject{{QStringLiteral("data"), m.customElem->data},
                                                          {QStringLiteral("desc"), m.customElem->desc},
                                                          {QStringLiteral("extension"), m.customElem->extension}});
    if (m.imageElem && m.imageElem->imageList && !m.imageElem->imageList->isEmpty()) {
        const V2TimImage &i = m.imageElem->imageList->first();
        args.insert(QStringLiteral("image"), QJsonObject{{QStringLiteral("url"), i.url},
                                                         {QStringLiteral("width"), i.width},
                                                         {QStringLiteral("height"), i.height},
                                                         {QStringLiteral("size"), i.size}});
    }
    if (m.videoElem)
        args.insert(QStringLiteral("video"), QJsonObject{{QStringLiteral("url"), m.videoElem->videoUrl},
                                                         {QStringLiteral("type"), m.videoElem->videoType},
                                                         {QStringLiteral("size"), m.videoElem->videoSize},
                                                         {QStringLiteral("duration"), m.videoElem->duration},
                                                         {QStringLiteral("snapshotUrl"), m.videoElem->snapshotUrl},
                                                         {QStringLiteral("snapshotWidth"), m.videoElem->snapshotWidth},
                                                         {QStringLiteral("snapshotHeight"), m.videoElem->snapshotHeight}});
    if (!m.groupAtUserList.isEmpty())
        args.insert(QStringLiteral("atUserList"), toArray(m.groupAtUserList));
    return args;
}

V2TimUserFullInfo userInfo(const QJsonObject &o)
{
    V2TimUserFullInfo u;
    u.userID = text(o, "userID");
    u.nickName = text(o, "nickName");
    u.faceUrl = text(o, "faceUrl");
    u.selfSignature = text(o, "selfSignature");
    u.allowType = int(number(o, "allowType", V2TIM_FRIEND_NEED_CONFIRM));
    return u;
}

V2TimUserStatus userStatus(const QJsonObject &o)
{
    V2TimUserStatus s;
    s.userID = text(o, "userID");
    if (o.value(QLatin1String("statusType")).isDouble())
        s.statusType = int(number(o, "statusType"));
    s.customStatus = text(o, "customStatus");
    return s;
}

V2TimConversation conversation(const QJsonObject &o)
{
    V2TimConversation c;
    c.conversationID = text(o, "conversationID");
    c.type = int(number(o, "type", V2TIM_C2C));
    c.userID = text(o, "userID");
    c.groupID = text(o, "groupID");
    c.groupType = text(o, "groupType");
    c.showName = text(o, "showName");
    c.faceUrl = text(o, "faceUrl");
    c.unreadCount = int(number(o, "unreadCount"));
    if (o.value(QLatin1String("lastMessage")).isObject())
        c.lastMessage = message(o.value(QLatin1String("lastMessage")).toObject());
    c.isPinned = flag(o, "isPinned");
    c.recvOpt = int(number(o, "recvOpt"));
    c.orderkey = number(o, "orderKey");
    return c;
}

V2TimFriendInfo friendInfo(const QJsonObject &o)
{
    V2TimFriendInfo f;
    f.userID = text(o, "userID");
    f.friendRemark = text(o, "friendRemark");
    if (o.value(QLatin1String("userProfile")).isObject())
        f.userProfile = userInfo(o.value(QLatin1String("userProfile")).toObject());
    return f;
}

V2TimFriendApplication application(const QJsonObject &o)
{
    V2TimFriendApplication a;
    a.userID = text(o, "userID");
    a.nickname = text(o, "nickname");
    a.faceUrl = text(o, "faceUrl");
    a.addWording = text(o, "addWording");
    a.addTime = number(o, "addTime");
    a.type = int(number(o, "type", V2TIM_FRIEND_APPLICATION_COME_IN));
    return a;
}

V2TimFriendOperationResult operationResult(const QJsonObject &o)
{
    return V2TimFriendOperationResult{text(o, "userID"), int(number(o, "resultCode")), text(o, "resultInfo")};
}

V2TimFriendCheckResult checkResult(const QJsonObject &o)
{
    return V2TimFriendCheckResult{text(o, "userID"), int(number(o, "resultCode")), text(o, "resultInfo"),
                                  int(number(o, "resultType"))};
}

V2TimGroupInfo groupInfo(const QJsonObject &o)
{
    V2TimGroupInfo g;
    g.groupID = text(o, "groupID");
    g.groupType = text(o, "groupType");
    g.groupName = text(o, "groupName");
    g.notification = text(o, "notification");
    g.introduction = text(o, "introduction");
    g.faceUrl = text(o, "faceUrl");
    g.isAllMuted = flag(o, "isAllMuted");
    g.isSupportTopic = flag(o, "isSupportTopic");
    g.owner = text(o, "owner");
    g.createTime = number(o, "createTime");
    g.memberCount = int(number(o, "memberCount"));
    g.role = int(number(o, "role"));
    g.recvOpt = int(number(o, "recvOpt"));
    g.customInfo = textMap(o.value(QLatin1String("customInfo")));
    return g;
}

V2TimGroupMemberFullInfo memberFull(const QJsonObject &o)
{
    V2TimGroupMemberFullInfo m;
    m.userID = text(o, "userID");
    m.nickName = text(o, "nickName");
    m.nameCard = text(o, "nameCard");
    m.faceUrl = text(o, "faceUrl");
    m.role = int(number(o, "role", V2TIM_GROUP_MEMBER_ROLE_MEMBER));
    m.muteUntil = number(o, "muteUntil");
    m.joinTime = number(o, "joinTime");
    m.customInfo = textMap(o.value(QLatin1String("customInfo")));
    return m;
}

V2TimTopicInfo topicInfo(const QJsonObject &o)
{
    V2TimTopicInfo t;
    t.topicID = text(o, "topicID");
    t.topicName = text(o, "topicName");
    t.topicFaceUrl = text(o, "topicFaceUrl");
    t.introduction = text(o, "introduction");
    t.notification = text(o, "notification");
    t.isAllMute = flag(o, "isAllMute");
    t.customString = text(o, "customString");
    t.recvOpt = int(number(o, "recvOpt"));
    t.draftText = text(o, "draftText");
    t.unreadCount = int(number(o, "unreadCount"));
    if (o.value(QLatin1String("lastMessage")).isObject())
        t.lastMessage = message(o.value(QLatin1String("lastMessage")).toObject());
    return t;
}

QJsonObject topicArgs(const V2TimTopicInfo &t, bool withID)
{
    QJsonObject o;
    if (withID)
        o.insert(QStringLiteral("topicID"), t.topicID);
    auto put = [&](const char *key, const QString &value) {
        if (!value.isNull())
            o.insert(QLatin1String(key), value);
    };
    put("topicName", t.topicName);
    put("topicFaceUrl", t.topicFaceUrl);
    put("introduction", t.introduction);
    put("notification", t.notification);
    put("customString", t.customString);
    // A change of an existing topic carries the flag only when asked; a new topic always does.
    if (!withID || t.changesAllMute)
        o.insert(QStringLiteral("isAllMute"), t.isAllMute);
    return o;
}

}
