#pragma once

// One instant-messaging client: sign-in, messages, friendship, groups and communities with topics,
// conversations, spoken over one connection to the messaging service (ImConnection). Every
// operation answers later (never before it returns) through its callback with a code (0 success),
// a description and, where stated, data: the service's answer, ImCode::timeout when none came in
// time, ImCode::disconnected at once while the connection is down. A callback given a context
// object is dropped when that object is gone (or its page has closed) by the time the answer comes.
// Messages are created locally and kept by their creation ID until sent. After a lost connection
// the client connects again with back-off and signs in again with the stored signature.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "framework/tn_lifetime.h"
#include "im_connection.h"
#include "im_types.h"

using ImDone = std::function<void(const V2TimCallback &)>;
template <typename T>
using ImValueDone = std::function<void(const V2TimValueCallback<T> &)>;

class V2TIMManager;

class ImManagerPart
{
public:
    explicit ImManagerPart(V2TIMManager *client) : m_client(client) {}

protected:
    V2TIMManager *m_client;
};

class V2TIMMessageManager : public ImManagerPart
{
public:
    using ImManagerPart::ImManagerPart;

    void addAdvancedMsgListener(const V2TimAdvancedMsgListener &listener);
    void removeAdvancedMsgListener();

    void createTextMessage(const QString &text, ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context = nullptr);
    void createTextAtMessage(const QString &text, const QStringList &atUserList,
                             ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context = nullptr);
    void createCustomMessage(const QString &data, const QString &desc, const QString &extension,
                             ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context = nullptr);
    void createImageMessage(const QString &imagePath, ImValueDone<V2TimMsgCreateInfoResult> done,
                            QObject *context = nullptr);
    void createVideoMessage(const QString &videoFilePath, const QString &type, int duration,
                            const QString &snapshotPath, ImValueDone<V2TimMsgCreateInfoResult> done,
                            QObject *context = nullptr);
    // Sends a created message to a user (receiver) or a group or topic (groupID).
    void sendMessage(const QString &id, const QString &receiver, const QString &groupID,
                     const QString &cloudCustomData, const QString &localCustomData,
                     const V2TimOfflinePushInfo &offlinePushInfo, ImValueDone<V2TimMessage> done,
                     QObject *context = nullptr);
    void getMessageOnlineUrl(const QString &msgID, ImValueDone<V2TimMessage> done, QObject *context = nullptr);
    // One-to-one history (getType 1: older messages from the cloud), newest first, before lastMsgID.
    void getHistoryMessageList(int getType, const QString &userID, const QString &groupID, int count,
                               const QString &lastMsgID, ImValueDone<QList<V2TimMessage>> done,
                               QObject *context = nullptr);
    void getHistoryMessageListV2(int getType, const QString &userID, const QString &groupID, int count,
                                 const QString &lastMsgID, int lastMsgSeq, ImValueDone<QList<V2TimMessage>> done,
                                 QObject *context = nullptr);
    void revokeMessage(const QString &msgID, const QString &webMessageInstance, ImDone done, QObject *context = nullptr);
    void findMessages(const QStringList &msgIDs, ImValueDone<QList<V2TimMessage>> done, QObject *context = nullptr);
    void searchLocalMessages(const V2TimMessageSearchParam &param, ImValueDone<V2TimMessageSearchResult> done,
                             QObject *context = nullptr);
    void markC2CMessageAsRead(const QString &userID, ImDone done, QObject *context = nullptr);
    void markGroupMessageAsRead(const QString &groupID, ImDone done, QObject *context = nullptr);
    void clearC2CHistoryMessage(const QString &userID, ImDone done, QObject *context = nullptr);
    void setC2CReceiveMessageOpt(const QStringList &userIDs, int opt, ImDone done, QObject *context = nullptr);
    void getC2CReceiveMessageOpt(const QStringList &userIDs, ImValueDone<QList<QPair<QString, int>>> done,
                                 QObject *context = nullptr);
};

class V2TIMFriendshipManager : public ImManagerPart
{
public:
    using ImManagerPart::ImManagerPart;

    // Replaces the friendship listener.
    void setFriendListener(const V2TimFriendshipListener &listener);
    void addFriend(const QString &userID, const QString &remark, const QString &friendGroup,
                   const QString &addWording, const QString &addSource, int addType,
                   ImValueDone<V2TimFriendOperationResult> done, QObject *context = nullptr);
    void getFriendList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context = nullptr);
    void checkFriend(const QStringList &userIDList, int checkType, ImValueDone<QList<V2TimFriendCheckResult>> done,
                     QObject *context = nullptr);
    void deleteFromFriendList(const QStringList &userIDList, int deleteType,
                              ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context = nullptr);
    void getFriendApplicationList(ImValueDone<V2TimFriendApplicationResult> done, QObject *context = nullptr);
    void acceptFriendApplication(int responseType, int type, const QString &userID,
                                 ImValueDone<V2TimFriendOperationResult> done, QObject *context = nullptr);
    void refuseFriendApplication(int type, const QString &userID, ImValueDone<V2TimFriendOperationResult> done,
                                 QObject *context = nullptr);
    void getBlackList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context = nullptr);
    void addToBlackList(const QStringList &userIDList, ImValueDone<QList<V2TimFriendOperationResult>> done,
                        QObject *context = nullptr);
    void deleteFromBlackList(const QStringList &userIDList, ImValueDone<QList<V2TimFriendOperationResult>> done,
                             QObject *context = nullptr);
};

class V2TIMGroupManager : public ImManagerPart
{
public:
    using ImManagerPart::ImManagerPart;

    void createGroup(const V2TimGroupInfo &info, const QList<V2TimGroupMemberFullInfo> &members,
                     ImValueDone<QString> done, QObject *context = nullptr);
    void getGroupsInfo(const QStringList &groupIDs, ImValueDone<QList<V2TimGroupInfoResult>> done,
                       QObject *context = nullptr);
    void setGroupInfo(const V2TimGroupInfo &info, ImDone done, QObject *context = nullptr);
    void setGroupAttributes(const QString &groupID, const QMap<QString, QString> &attributes, ImDone done,
                            QObject *context = nullptr);
    void getGroupAttributes(const QString &groupID, ImValueDone<QMap<QString, QString>> done, QObject *context = nullptr);
    void getGroupMemberList(const QString &groupID, int filter, const QString &nextSeq, int count,
                            ImValueDone<V2TimGroupMemberInfoResult> done, QObject *context = nullptr);
    void getGroupMembersInfo(const QString &groupID, const QStringList &memberList,
                             ImValueDone<QList<V2TimGroupMemberFullInfo>> done, QObject *context = nullptr);
    // Changes a member's name card and custom data (the other members of the record are kept).
    void setGroupMemberInfo(const QString &groupID, const V2TimGroupMemberFullInfo &info, ImDone done,
                            QObject *context = nullptr);
    void muteGroupMember(const QString &groupID, const QString &userID, int seconds, ImDone done,
                         QObject *context = nullptr);
    void getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context = nullptr);
    void createTopicInCommunity(const QString &groupID, const V2TimTopicInfo &topicInfo, ImValueDone<QString> done,
                                QObject *context = nullptr);
    void deleteTopicFromCommunity(const QString &groupID, const QStringList &topicIDs,
                                  ImValueDone<QList<V2TimTopicOperationResult>> done, QObject *context = nullptr);
    void setTopicInfo(const V2TimTopicInfo &topicInfo, ImDone done, QObject *context = nullptr);
    // Every topic when topicIDs is empty.
    void getTopicInfoList(const QString &groupID, const QStringList &topicIDs,
                          ImValueDone<QList<V2TimTopicInfoResult>> done, QObject *context = nullptr);
};

// The community calls, kept apart as some callers reach them through their own manager.
class V2TIMCommunityManager : public ImManagerPart
{
public:
    using ImManagerPart::ImManagerPart;
    void getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context = nullptr);
};

class V2TIMConversationManager : public ImManagerPart
{
public:
    using ImManagerPart::ImManagerPart;
    void getConversationList(const QString &nextSeq, int count, ImValueDone<V2TimConversationResult> done,
                             QObject *context = nullptr);
    void deleteConversation(const QString &conversationID, ImDone done, QObject *context = nullptr);
    void pinConversation(const QString &conversationID, bool isPinned, ImDone done, QObject *context = nullptr);
};

class V2TIMManager : public QObject
{
    Q_OBJECT
public:
    // The client of the running program, connected to the address of the settings.
    static V2TIMManager *instance();
    // A further client (tests: a second person) on the address of the settings.
    explicit V2TIMManager(QObject *parent = nullptr);
    // A client on a given address.
    explicit V2TIMManager(const QUrl &url, QObject *parent = nullptr);
    ~V2TIMManager() override;

    ImConnection *connection() const { return m_connection; }

    void initSDK(int sdkAppID, int logLevel, const V2TimSDKListener &listener, ImValueDone<bool> done,
                 QObject *context = nullptr);
    bool isInitialised() const { return m_initialised; }
    void login(const QString &userID, const QString &userSig, ImDone done, QObject *context = nullptr);
    void logout(ImDone done, QObject *context = nullptr);
    void getLoginStatus(ImValueDone<int> done, QObject *context = nullptr);
    // The signed-in user ("" when signed out); answers at once like the platform's.
    QString getLoginUser() const { return m_loginUser; }
    QString currentUserSig() const { return m_userSig; }
    void setSelfInfo(const V2TimUserFullInfo &info, ImDone done, QObject *context = nullptr);
    void getUsersInfo(const QStringList &userIDs, ImValueDone<QList<V2TimUserFullInfo>> done,
                      QObject *context = nullptr);
    void setSelfStatus(const V2TimUserStatus &status, ImDone done, QObject *context = nullptr);
    void getUserStatus(const QStringList &userIDs, ImValueDone<QList<V2TimUserStatus>> done,
                       QObject *context = nullptr);
    void joinGroup(const QString &groupID, const QString &message, ImDone done, QObject *context = nullptr);
    void quitGroup(const QString &groupID, ImDone done, QObject *context = nullptr);

    void addGroupListener(const V2TimGroupListener &listener);
    void removeGroupListeners() { m_groupListeners.clear(); }

    V2TIMMessageManager *getMessageManager() { return &m_messages; }
    V2TIMFriendshipManager *getFriendshipManager() { return &m_friendship; }
    V2TIMGroupManager *getGroupManager() { return &m_groups; }
    V2TIMCommunityManager *getCommunityManager() { return &m_community; }
    V2TIMConversationManager *getConversationManager() { return &m_conversations; }

    // ---- used by the managers
    // Whether an operation may go to the service; otherwise answers the failure (later).
    template <typename T>
    bool guard(const ImValueDone<T> &done, QObject *context, bool needLogin = true)
    {
        V2TimCallback failure;
        if (!precheck(needLogin, &failure)) {
            answer(done, context, V2TimValueCallback<T>{failure.code, failure.desc, std::nullopt});
            return false;
        }
        return true;
    }
    bool guardPlain(const ImDone &done, QObject *context, bool needLogin = true);
    // Calls `done` with `result` on a later turn, unless a `context` was given and is gone, or its
    // page has closed, by then.
    template <typename Done, typename Result>
    void answerLater(const Done &done, QObject *context, const Result &result)
    {
        if (!done)
            return;
        QTimer::singleShot(0, this, TNLifetime::guarded(context, [done, result] { done(result); }));
    }
    template <typename T>
    void answer(const ImValueDone<T> &done, QObject *context, V2TimValueCallback<T> result)
    {
        answerLater(done, context, result);
    }
    void answerPlain(const ImDone &done, QObject *context, V2TimCallback result);
    // Sends an operation to the service; its data is read by `read` when the code is 0.
    template <typename T, typename Read>
    void call(const QString &op, const QJsonObject &args, ImValueDone<T> done, QObject *context, Read read,
              bool needLogin = true)
    {
        if (!guard(done, context, needLogin))
            return;
        auto reach = TNLifetime::guarded(context, [done](const V2TimValueCallback<T> &r) {
            if (done)
                done(r);
        });
        m_connection->request(op, args, [reach, read](const ImAnswer &a) {
            if (a.code != 0)
                reach(V2TimValueCallback<T>{a.code, a.desc, std::nullopt});
            else
                reach(V2TimValueCallback<T>{0, a.desc, std::optional<T>(read(a.data))});
        });
    }
    void callPlain(const QString &op, const QJsonObject &args, ImDone done, QObject *context, bool needLogin = true);

    QHash<QString, V2TimMessage> &createdMessages() { return m_created; }
    QString newCreationID();
    const std::optional<V2TimAdvancedMsgListener> &advancedListener() const { return m_msgListener; }
    void setAdvancedListener(std::optional<V2TimAdvancedMsgListener> listener) { m_msgListener = std::move(listener); }
    void setFriendshipListener(const V2TimFriendshipListener &listener) { m_friendListener = listener; }
    // Uploads the file of a picture or video message and sends it (see sendMessage).
    void uploadThenSend(V2TimMessage message, const QJsonObject &target, ImValueDone<V2TimMessage> done,
                        QObject *context);
    void sendPrepared(V2TimMessage message, QJsonObject args, ImValueDone<V2TimMessage> done, QObject *context);

private:
    bool precheck(bool needLogin, V2TimCallback *failure) const;
    void dropSignIn();
    void onConnecting();
    void onConnected();
    void onLost(int code, const QString &reason);
    void onEvent(const QString &name, const QJsonObject &data);
    void signInAgain();

    ImConnection *m_connection = nullptr;
    bool m_initialised = false;
    V2TimSDKListener m_sdkListener;
    QString m_loginUser;
    QString m_userSig;
    std::optional<V2TimAdvancedMsgListener> m_msgListener;
    std::optional<V2TimFriendshipListener> m_friendListener;
    QList<V2TimGroupListener> m_groupListeners;
    QHash<QString, V2TimMessage> m_created;
    quint64 m_creationCounter = 0;

    V2TIMMessageManager m_messages{this};
    V2TIMFriendshipManager m_friendship{this};
    V2TIMGroupManager m_groups{this};
    V2TIMCommunityManager m_community{this};
    V2TIMConversationManager m_conversations{this};
};
