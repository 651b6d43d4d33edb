// The friendship manager: friends, friend applications and the block list.

#include <QJsonArray>

#include "im_manager.h"
#include "im_wire.h"

using namespace ImWire;

// Sends friend, application and block-list operations through the shared client and reads the JSON
// answers into records. Accepting and refusing an application first wrap the caller's callback, so
// that a refusal inside an otherwise successful answer shows up as a failure; the other calls pass
// the answer on as it is. The listener is kept by the client, whose event handler calls it for
// changes that arrive outside a request.
void V2TIMFriendshipManager::setFriendListener(const V2TimFriendshipListener &listener)
{
    m_client->setFriendshipListener(listener);
}

// The unnamed arguments are accepted but not sent. The result does not go through passResultCode,
// so a caller has to look at resultCode in the data even when the callback's code is 0.
void V2TIMFriendshipManager::addFriend(const QString &userID, const QString &, const QString &, const QString &addWording,
                                       const QString &, int addType, ImValueDone<V2TimFriendOperationResult> done,
                                       QObject *context)
{
    const QJsonObject args{{QStringLiteral("userID"), userID}, {QStringLiteral("addWording"), addWording},
                           {QStringLiteral("addType"), addType}};
    m_client->call(QStringLiteral("addFriend"), args, std::move(done), context, [](const QJsonValue &v) { return operationResult(v.toObject()); });
}

void V2TIMFriendshipManager::getFriendList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context)
{
    m_client->call(QStringLiteral("getFriendList"), {}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimFriendInfo>(v, friendInfo); });
}

void V2TIMFriendshipManager::checkFriend(const QStringList &userIDList, int checkType,
                                         ImValueDone<QList<V2TimFriendCheckResult>> done, QObject *context)
{
    m_client->call(QStringLiteral("checkFriend"), {{QStringLiteral("userIDList"), toArray(userIDList)}, {QStringLiteral("checkType"), checkType}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimFriendCheckResult>(v, checkResult); });
}

// The callback's code speaks for the request as a whole, while the entries of the list have a
// resultCode of their own. A code of 0 therefore does not show that all the users were removed;
// the same holds for the two block-list changes below.
void V2TIMFriendshipManager::deleteFromFriendList(const QStringList &userIDList, int deleteType,
                                                  ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context)
{
    m_client->call(QStringLiteral("deleteFromFriendList"), {{QStringLiteral("userIDList"), toArray(userIDList)}, {QStringLiteral("deleteType"), deleteType}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimFriendOperationResult>(v, operationResult); });
}

void V2TIMFriendshipManager::getFriendApplicationList(ImValueDone<V2TimFriendApplicationResult> done, QObject *context)
{
    // The answer is an object here, not a bare array as in getFriendList, because the unread count
    // travels beside the applications.
    m_client->call(QStringLiteral("getFriendApplicationList"), {}, std::move(done), context, [](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        V2TimFriendApplicationResult result;
        result.unreadCount = int(number(o, "unreadCount"));
        result.friendApplicationList = list<V2TimFriendApplication>(o.value(QLatin1String("applicationList")), application);
        return result;
    });
}

// A refused application answers its own code as the operation's code, as the cloud does.
static ImValueDone<V2TimFriendOperationResult> passResultCode(ImValueDone<V2TimFriendOperationResult> done)
{
    // The callback is captured by value because the wrapper is called long after this function has
    // returned. It may be empty; the answer is then dropped.
    return [done](const V2TimValueCallback<V2TimFriendOperationResult> &r) {
        if (!done)
            return;
        // Code 0 with a resultCode of 7 reaches the caller as code 7, with resultInfo as its
        // description and the data kept. A failed request keeps its own code, and an answer
        // without data passes unchanged, since there is no resultCode to lift; the test of r.data
        // must come before it is read.
        if (r.code == 0 && r.data && r.data->resultCode != 0)
            done(V2TimValueCallback<V2TimFriendOperationResult>{r.data->resultCode, r.data->resultInfo, r.data});
        else
            done(r);
    };
}

// The unnamed number is not sent; the application is identified by userID alone.
void V2TIMFriendshipManager::acceptFriendApplication(int responseType, int, const QString &userID,
                                                     ImValueDone<V2TimFriendOperationResult> done, QObject *context)
{
    m_client->call(QStringLiteral("acceptFriendApplication"), {{QStringLiteral("userID"), userID}, {QStringLiteral("responseType"), responseType}},
                   passResultCode(std::move(done)), context, [](const QJsonValue &v) { return operationResult(v.toObject()); });
}

// Takes the same path as accepting, but has no response type to send.
void V2TIMFriendshipManager::refuseFriendApplication(int, const QString &userID, ImValueDone<V2TimFriendOperationResult> done,
                                                     QObject *context)
{
    m_client->call(QStringLiteral("refuseFriendApplication"), {{QStringLiteral("userID"), userID}}, passResultCode(std::move(done)), context,
                   [](const QJsonValue &v) { return operationResult(v.toObject()); });
}

// Blocked users are read with the same reader as friends, so a change to friendInfo affects both
// lists.
void V2TIMFriendshipManager::getBlackList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context)
{
    m_client->call(QStringLiteral("getBlackList"), {}, std::move(done), context, [](const QJsonValue &v) { return list<V2TimFriendInfo>(v, friendInfo); });
}

void V2TIMFriendshipManager::addToBlackList(const QStringList &userIDList, ImValueDone<QList<V2TimFriendOperationResult>> done,
                                            QObject *context)
{
    m_client->call(QStringLiteral("addToBlackList"), {{QStringLiteral("userIDList"), toArray(userIDList)}}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimFriendOperationResult>(v, operationResult); });
}

void V2TIMFriendshipManager::deleteFromBlackList(const QStringList &userIDList,
                                                 ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context)
{
    m_client->call(QStringLiteral("deleteFromBlackList"), {{QStringLiteral("userIDList"), toArray(userIDList)}}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimFriendOperationResult>(v, operationResult); });
}
