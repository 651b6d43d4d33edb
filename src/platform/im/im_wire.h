#pragma once

// The records of the messaging layer as the messaging service's frames carry them (see
// devservice/README.md, "Messaging side"). The one reader and writer of those frames: a missing
// or mistyped member reads as its empty value, never as a failure.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "im_types.h"

namespace ImWire {
QString text(const QJsonObject &o, const char *key);
qint64 number(const QJsonObject &o, const char *key, qint64 fallback = 0);
QStringList textList(const QJsonValue &value);
QJsonArray toArray(const QStringList &list);
QMap<QString, QString> textMap(const QJsonValue &value);
QJsonObject fromMap(const QMap<QString, QString> &map);

V2TimMessage message(const QJsonObject &o);
QList<V2TimMessage> messages(const QJsonValue &value);
// The members of a send request that carry the element of a message.
QJsonObject elementArgs(const V2TimMessage &message);

V2TimUserFullInfo userInfo(const QJsonObject &o);
V2TimUserStatus userStatus(const QJsonObject &o);
V2TimConversation conversation(const QJsonObject &o);
V2TimFriendInfo friendInfo(const QJsonObject &o);
V2TimFriendApplication application(const QJsonObject &o);
V2TimFriendOperationResult operationResult(const QJsonObject &o);
V2TimFriendCheckResult checkResult(const QJsonObject &o);
V2TimGroupInfo groupInfo(const QJsonObject &o);
V2TimGroupMemberFullInfo memberFull(const QJsonObject &o);
V2TimGroupMemberInfo member(const QJsonObject &o);
V2TimGroupMemberChangeInfo memberChange(const QJsonObject &o);
V2TimGroupChangeInfo groupChange(const QJsonObject &o);
V2TimTopicInfo topicInfo(const QJsonObject &o);
QJsonObject topicArgs(const V2TimTopicInfo &topic, bool withID);

template <typename T, typename Read>
QList<T> list(const QJsonValue &value, Read read)
{
    QList<T> out;
    for (const QJsonValue &item : value.toArray())
        out.append(read(item.toObject()));
    return out;
}
}
