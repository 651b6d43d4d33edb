#pragma once

// The simulated instant-messaging cloud. It holds everything the service side keeps: users and
// their signatures, presence, friends, friend applications and block lists, one-to-one and group
// conversations with their history, groups and communities with topics, members with roles, mutes
// and custom data. Client instances (V2TIMManager) sign in to it; several clients can share one
// cloud, so two people can talk inside one process. Every answer and event reaches a client on a
// later turn of the event loop.
//
// Test hooks: inject messages, AI replies, revokes, kicks, expired signatures and group events;
// make any operation fail with a given code; count calls; read the outbox of created and sent
// messages; replace the AI account's responder.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

#include "im_types.h"
#include "models/ai_message.h"

class V2TIMManager;

struct ImOutboxEntry {
    QString userID;     // who created or sent it
    QString operation;  // "create" or "send"
    V2TimMessage message;
    QString receiver;
    QString groupID;
};

class ImCloud : public QObject
{
    Q_OBJECT
public:
    // The AI account that answers the AI conversation.
    static QString aiAccount() { return AIMessageFormat::aiAccount(); }
    // The responder of the AI account: the request text from one user gives the reply texts
    // (none: the account stays silent).
    using AiResponder = std::function<QStringList(const QString &fromUserID, const QString &requestText)>;
    static QStringList defaultAiResponder(const QString &fromUserID, const QString &requestText);

    // The cloud of the running program (tests may make their own).
    static ImCloud *shared();
    explicit ImCloud(QObject *parent = nullptr);
    ~ImCloud() override;

    // Time in milliseconds since 1970; the system clock unless a test sets one.
    qint64 nowMs() const;
    qint64 nowSeconds() const { return nowMs() / 1000; }

    // ---- users and signatures
    // Adds or replaces a user's profile.
    void addUser(const V2TimUserFullInfo &info);
    bool hasUser(const QString &userID) const { return m_users.contains(userID); }
    V2TimUserFullInfo user(const QString &userID) const;
    // Without a registered signature any non-empty signature signs a user in; with one, only it.
    void setUserSig(const QString &userID, const QString &userSig) { m_userSigs.insert(userID, userSig); }
    // ---- test hooks
    // Signs every client of the user out and tells them they were kicked.
    void kickOffline(const QString &userID);
    // Expires the user's current signature: its clients are signed out and told so, and the old
    // signature is refused from now on.
    void expireUserSig(const QString &userID);
    // Delivers a one-to-one message from `fromUserID` to `toUserID` (stored in the history).
    V2TimMessage injectC2CMessage(const QString &fromUserID, const QString &toUserID, V2TimMessage message);
    V2TimMessage injectTextMessage(const QString &fromUserID, const QString &toUserID, const QString &text);
    // Delivers a message from a member to a group or topic.
    V2TimMessage injectGroupMessage(const QString &fromUserID, const QString &groupID, V2TimMessage message);
    // Delivers a reply of the AI account carrying the given text.
    V2TimMessage injectAiReply(const QString &toUserID, const QString &text);
    // Revokes a stored message and tells the other party.
    bool injectRevoke(const QString &msgID);
    // Runs a group listener event on every signed-in client of the user ("" for every client).
    void injectGroupEvent(const QString &userID, std::function<void(const V2TimGroupListener &)> event);
    // Runs a friendship listener event on every signed-in client of the user.
    void injectFriendshipEvent(const QString &userID, std::function<void(const V2TimFriendshipListener &)> event);

    // The next `times` calls of an operation (the manager method's name, e.g. "login",
    // "sendMessage") fail with the code; times -1 fails until cleared.
    void failNext(const QString &operation, int code, const QString &desc = QString(), int times = 1);
    void clearFailures() { m_failures.clear(); }
    int callCount(const QString &operation) const { return m_calls.value(operation); }
    void resetCallCounts() { m_calls.clear(); }
    const QList<ImOutboxEntry> &outbox() const { return m_outbox; }
    QList<ImOutboxEntry> sentMessages(const QString &userID = QString()) const;
    void clearOutbox() { m_outbox.clear(); }

    void setAiResponder(AiResponder responder) { m_aiResponder = std::move(responder); }
    void resetAiResponder() { m_aiResponder = &ImCloud::defaultAiResponder; }
    // Delay before the AI account answers (0: the next turn of the event loop).
    void setAiReplyDelay(int ms) { m_aiDelayMs = ms; }

    // ---- groups, communities and topics (set-up for tests and for the create calls)
    // Creates a group; type "Community" makes a community that holds topics.
    QString createGroupDirect(const V2TimGroupInfo &info, const QString &ownerID);
    void addMember(const QString &groupID, const QString &userID, int role = V2TIM_GROUP_MEMBER_ROLE_MEMBER);
    void removeMember(const QString &groupID, const QString &userID);
    // Adds a topic to a community; `topicPart` follows "@TOPIC#_" in the ID. Returns the topic ID.
    QString addTopic(const QString &communityID, const QString &topicPart, const V2TimTopicInfo &info = {});
    bool hasGroup(const QString &groupID) const { return m_groups.contains(groupID); }
    // The topic's community when the ID is a topic ID, else the ID itself.
    static QString communityOfTopic(const QString &groupID);
    static bool isTopicID(const QString &groupID);

    // Friends (both ways) without an application.
    void makeFriends(const QString &a, const QString &b);
    bool isFriend(const QString &owner, const QString &other) const;
    QStringList blackList(const QString &userID) const { return m_blackLists.value(userID); }

    // History of a conversation as its viewer sees it, oldest first.
    QList<V2TimMessage> history(const QString &viewerID, const QString &conversationID) const;
    // A stored message as the viewer sees it; none when the viewer may not read it.
    std::optional<V2TimMessage> findMessage(const QString &msgID, const QString &viewerID = QString()) const;

    // ---- called by the clients
    std::optional<V2TimCallback> enter(const QString &operation);
    void attach(V2TIMManager *client);
    void detach(V2TIMManager *client);
    int checkSignIn(const QString &userID, const QString &userSig, QString *desc) const;
    QList<V2TIMManager *> clientsOf(const QString &userID) const;
    bool isOnline(const QString &userID) const { return !clientsOf(userID).isEmpty(); }
    void setCustomStatus(const QString &userID, const QString &status) { m_customStatus.insert(userID, status); }
    V2TimUserStatus statusOf(const QString &userID) const;
    void setSelfInfo(const QString &userID, const V2TimUserFullInfo &info);
    void recordCreate(const QString &userID, const V2TimMessage &message);

    // Sends a prepared message; answers the stored message as the sender sees it.
    V2TimValueCallback<V2TimMessage> send(const QString &senderID, V2TimMessage message, const QString &receiver,
                                           const QString &groupID, const V2TIMManager *origin = nullptr);
    V2TimCallback revoke(const QString &userID, const QString &msgID);
    V2TimGroupMemberFullInfo memberInfo(const QString &groupID, const QString &userID) const;
    QList<V2TimMessage> historyPage(const QString &viewerID, const QString &conversationID, int count,
                                    const QString &beforeMsgID) const;
    QList<V2TimConversation> conversations(const QString &userID) const;
    void markRead(const QString &userID, const QString &conversationID);
    void deleteConversation(const QString &userID, const QString &conversationID);
    void pinConversation(const QString &userID, const QString &conversationID, bool pin);
    void setC2CReceiveOpt(const QString &userID, const QString &peerID, int opt);
    int c2cReceiveOpt(const QString &userID, const QString &peerID) const;
    V2TimCallback clearHistory(const QString &userID, const QString &conversationID);

    // Friendship
    V2TimFriendOperationResult addFriend(const QString &userID, const QString &target, const QString &wording,
                                         int addType);
    QList<V2TimFriendInfo> friendList(const QString &userID) const;
    QList<V2TimFriendCheckResult> checkFriend(const QString &userID, const QStringList &others, int checkType) const;
    QList<V2TimFriendOperationResult> deleteFriends(const QString &userID, const QStringList &others, int deleteType);
    V2TimFriendApplicationResult applications(const QString &userID) const;
    V2TimFriendOperationResult acceptApplication(const QString &userID, const QString &applicant, int responseType);
    V2TimFriendOperationResult refuseApplication(const QString &userID, const QString &applicant);
    QList<V2TimFriendOperationResult> addToBlackList(const QString &userID, const QStringList &others);
    QList<V2TimFriendOperationResult> deleteFromBlackList(const QString &userID, const QStringList &others);

    // Groups
    struct Member {
        V2TimGroupMemberFullInfo info;
    };
    struct Group {
        V2TimGroupInfo info;
        QList<Member> members; // in joining order
        QMap<QString, QString> attributes;
        QList<V2TimTopicInfo> topics;
        int memberIndex(const QString &userID) const;
    };
    const Group *group(const QString &groupID) const;
    Group *groupForEdit(const QString &groupID);
    V2TimGroupInfo groupInfoFor(const QString &viewerID, const Group &group) const;
    V2TimCallback joinGroup(const QString &userID, const QString &groupID);
    V2TimCallback quitGroup(const QString &userID, const QString &groupID);
    QList<V2TimGroupInfo> joinedGroups(const QString &userID, bool communitiesOnly) const;
    V2TimCallback setGroupAttributes(const QString &userID, const QString &groupID, const QMap<QString, QString> &attrs);
    V2TimCallback setGroupInfo(const QString &userID, const V2TimGroupInfo &info);
    V2TimCallback muteMember(const QString &userID, const QString &groupID, const QString &memberID, int seconds);
    V2TimCallback setMemberInfo(const QString &userID, const QString &groupID, const V2TimGroupMemberFullInfo &info);
    V2TimTopicOperationResult createTopic(const QString &userID, const QString &communityID, const V2TimTopicInfo &info);
    QList<V2TimTopicOperationResult> deleteTopics(const QString &userID, const QString &communityID, const QStringList &topicIDs);
    V2TimCallback setTopicInfo(const QString &userID, const V2TimTopicInfo &info);
    QList<V2TimTopicInfoResult> topicInfos(const QString &userID, const QString &communityID, const QStringList &topicIDs) const;
    void notifyGroup(const QString &groupID, std::function<void(const V2TimGroupListener &)> event,
                     const QString &exceptUserID = QString());

private:
    struct Stored {
        V2TimMessage message; // as the sender sees it, minus per-viewer fields
        QString receiver;     // one-to-one peer; "" for groups
        QString conversationKey;
    };
    struct ConvState {
        int unread = 0;
        bool pinned = false;
        bool hidden = false;
        qint64 clearedBeforeSeq = 0;
    };
    static QString c2cKey(const QString &a, const QString &b);
    static QString conversationIDFor(const QString &viewerID, const Stored &stored);
    V2TimMessage viewFor(const Stored &stored, const QString &viewerID) const;
    void deliver(const Stored &stored, const V2TIMManager *origin);
    QStringList viewersOf(const Stored &stored) const;
    void answerAi(const QString &fromUserID, const QString &text);
    QString nextMessageID();
    void stamp(V2TimMessage &message, const QString &senderID) const;
    QStringList groupMemberIDs(const QString &groupID) const;
    int roleIn(const QString &groupID, const QString &userID) const;

    QHash<QString, V2TimUserFullInfo> m_users;
    QHash<QString, QString> m_userSigs;
    QHash<QString, QSet<QString>> m_expiredSigs;
    QHash<QString, QString> m_customStatus;
    QList<QPointer<V2TIMManager>> m_clients;
    struct Failure {
        int code;
        QString desc;
        int times;
    };
    QHash<QString, Failure> m_failures;
    QHash<QString, int> m_calls;
    QList<ImOutboxEntry> m_outbox;
    AiResponder m_aiResponder;
    int m_aiDelayMs = 0;

    QList<Stored> m_messages;                         // every message, in sending order
    QHash<QString, QHash<QString, ConvState>> m_conv; // user -> conversation ID -> state
    QHash<QString, QHash<QString, int>> m_c2cRecvOpt;
    qint64 m_seq = 0;
    quint64 m_msgCounter = 0;

    QHash<QString, QHash<QString, qint64>> m_friends;  // owner -> friend -> added time
    QHash<QString, QList<V2TimFriendApplication>> m_applications; // owner -> applications
    QHash<QString, QStringList> m_blackLists;
    QMap<QString, Group> m_groups;
    quint64 m_groupCounter = 0;
};
