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
// Puts a text member unless the text is null (a request that changes only what is set).
void putText(QJsonObject &o, const char *key, const QString &value);

V2TimMessage message(const QJsonObject &o);
QList<V2TimMessage> messages(const QJsonValue &value);
// The members of a send request that carry the element of a message.
QJsonObject elementArgs(const V2TimMessage &message);

// A picture as the service and the upload answer carry it.
V2TimImage image(const QJsonObject &o);

V2TimUserFullInfo userInfo(const QJsonObject &o);
V2TimUserStatus userStatus(const QJsonObject &o);
V2TimConversation conversation(const QJsonObject &o);
V2TimFriendInfo friendInfo(const QJsonObject &o);
V2TimFriendApplication application(const QJsonObject &o);
V2TimFriendOperationResult operationResult(const QJsonObject &o);
V2TimFriendCheckResult checkResult(const QJsonObject &o);
V2TimGroupInfo groupInfo(const QJsonObject &o);
V2TimGroupInfoResult groupInfoResult(const QJsonObject &o);
V2TimGroupMemberFullInfo memberFull(const QJsonObject &o);
V2TimGroupMemberInfo member(const QJsonObject &o);
V2TimGroupMemberChangeInfo memberChange(const QJsonObject &o);
V2TimGroupChangeInfo groupChange(const QJsonObject &o);
V2TimTopicInfo topicInfo(const QJsonObject &o);
V2TimTopicInfoResult topicInfoResult(const QJsonObject &o);
V2TimTopicOperationResult topicOperationResult(const QJsonObject &o);
QJsonObject topicArgs(const V2TimTopicInfo &topic, bool withID);

// The record under `key`; none unless the member is an object.
template <typename T, typename Read>
std::optional<T> nested(const QJsonObject &o, const char *key, Read read)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (!value.isObject())
        return std::nullopt;
    return read(value.toObject());
}

template <typename T, typename Read>
QList<T> list(const QJsonValue &value, Read read)
{
    QList<T> out;
    for (const QJsonValue &item : value.toArray())
        out.append(read(item.toObject()));
    return out;
}
}
