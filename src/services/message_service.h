#pragma once

// The one instant-messaging service of the client: starts the client, signs the user in with
// retries, re-applies the chosen online status, turns the client's events into the callbacks of
// two observer lists, runs the forced log-out, sends the AI requests, wraps the friendship,
// contact and conversation calls, and keeps the new-message banner, the community send counter
// and the unread-announcement badge.

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "models/ai_message.h"
#include "models/chat_records.h"
#include "framework/framework_controller.h"
#include "platform/im/im_manager.h"
#include "im_session_bridge.h"
#include "tn_v2_message_model.h"

class QQmlEngine;
class QJSEngine;
class TNMessageManager;

// Message events. Every callback does nothing unless the observer overrides it.
class MessageHandlerMixin
{
public:
    virtual ~MessageHandlerMixin() = default;
    virtual void imRecivedMessage(const V2TimMessage &) {}
    virtual void imRecivedCommunityMessage(const V2TimMessage &) {}
    virtual void imRecvMessageRevoked(const QString &) {}
    virtual void imSendMessageCallback(const TNV2MessagModelPtr &) {}
    virtual void imLogout() {}
    virtual void imBlockUserChanged() {}
    virtual void imGroupUserMuteInfoChanged(const QString &, const QList<V2TimGroupMemberChangeInfo> &) {}
    virtual void imCommunityInfoChanged(const QString &, const QList<V2TimGroupChangeInfo> &) {}
    virtual void imOnGroupAttributeChanged(const QString &, const QMap<QString, QString> &) {}
    virtual void imCreatedNewTopic() {}
    virtual void imDeletedTipic(const QString &, const QStringList &) {}
    virtual void imTopicInfoChanged(const QString &, const V2TimTopicInfo &) {}
    virtual void imQuitFromCommunity() {}
};

// Sign-in and friendship events.
class MessageFriendMixin
{
public:
    virtual ~MessageFriendMixin() = default;
    virtual void imLoginSuccessed() {}
    virtual void imFriendListAdded(const QList<V2TimFriendInfo> &) {}
    virtual void imFriendListDeleted(const QStringList &) {}
    virtual void imFriendApplicationListAdded() {}
    virtual void imFriendApplicationListDeleted() {}
};

class TNMessageService : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int unreadAnnouncementCount READ unreadAnnouncementCount WRITE setUnreadAnnouncementCount NOTIFY unreadAnnouncementCountChanged)
    Q_PROPERTY(int communityMsgCount READ communityMsgCount NOTIFY communityMsgCountChanged)
    Q_PROPERTY(bool showNewMessage READ showNewMessage NOTIFY showNewMessageChanged)
public:
    // A service on a client and session: instance() makes the program's one; tests make a second
    // person's on the same cloud. (No default constructor, so QML uses the registered service.)
    TNMessageService(V2TIMManager *client, ImSessionBridge *session, QObject *parent = nullptr);
    ~TNMessageService() override;

    // The registered service; registers one on first use.
    static TNMessageService *instance();
    static TNMessageService *create(QQmlEngine *, QJSEngine *);
    // The program's instant-messaging client.
    static V2TIMManager *imManager() { return V2TIMManager::instance(); }
    V2TIMManager *client() const { return m_client; }
    ImSessionBridge *session() const { return m_session; }
    // The message manager on the same client, which knows the chat being read: the program's own
    // for the program's client unless another was set.
    void setMessageManager(TNMessageManager *manager) { m_manager = manager; }
    TNMessageManager *messageManager() const;

    // ---- start, sign-in and listeners
    void initTUI();
    void initMsgListener();
    void imConnnect(int reconnectCount = 0);
    void updatelocalOnlineStatus();
    void checkImLoginStatus();
    void imLoginStatusValid();
    void postIMLogoutNotifacation();
    void blockUserChanged();
    void onRecvNewMessage(const V2TimMessage &message);

    // ---- observers (guarded by the owner object; a broadcast walks a snapshot in registration
    // order and skips observers removed or destroyed meanwhile)
    void addMessageObserver(QObject *owner, MessageHandlerMixin *observer);
    template <typename T>
    void addMessageObserver(T *controller) { addMessageObserver(controller, static_cast<MessageHandlerMixin *>(controller)); }
    void removeMessageObserver(MessageHandlerMixin *observer);
    void addFriedObserver(QObject *owner, MessageFriendMixin *observer);
    template <typename T>
    void addFriedObserver(T *controller) { addFriedObserver(controller, static_cast<MessageFriendMixin *>(controller)); }
    void removeFriedObserver(MessageFriendMixin *observer);
    int messageObserverCount() const;
    int friendObserverCount() const;

    // ---- AI conversation
    // Sends one AI request; `done` hears the outcome (code 0: sent), so a page can keep the typed
    // text when it failed.
    void sendBotMsg(const QString &chatType, const QString &botID, const QString &content,
                    std::optional<QJsonArray> botList = std::nullopt, ImDone done = {}, QObject *context = nullptr);
    // The message ID of a request; "" when nobody is signed in.
    QString generateRandomNumber(const QString &botID, const QString &aiType) const;
    // The reply of the AI account carried by a message: one-to-one, from the AI account, a text
    // element whose text decodes. None for anything else.
    static std::optional<AIMessage> aiReplyOf(const V2TimMessage &message);
    static std::optional<SceneAIMessage> sceneAiReplyOf(const V2TimMessage &message);
    static bool isAiReply(const V2TimMessage &message);

    // ---- friendship, contacts, conversations
    void addFriend(const QString &addWording, const QString &userID, ImValueDone<V2TimFriendOperationResult> done,
                   QObject *context = nullptr);
    void checkFriend(const QString &userID, std::function<void(std::optional<QList<V2TimFriendCheckResult>>)> done,
                     QObject *context = nullptr);
    void deleteFriend(const QString &userID, ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context = nullptr);
    void getFriendApplicationList(std::function<void(std::optional<V2TimFriendApplicationResult>)> done,
                                  QObject *context = nullptr);
    void acceptFriendApplication(int typeIndex, const QString &userID, ImValueDone<V2TimFriendOperationResult> done,
                                 QObject *context = nullptr);
    void getFriendsStatus(const QStringList &userIDs, std::function<void(QList<V2TimUserStatus>)> done,
                          QObject *context = nullptr);
    void userContactsListGet(std::function<void(QList<UserModelFriend>)> done, QObject *context = nullptr);
    // The same list; none when the friend list could not be read.
    void contactsList(std::function<void(std::optional<QList<UserModelFriend>>)> done, QObject *context = nullptr);
    void getUsersConversationList(std::function<void(std::optional<QList<V2TimConversation>>)> done,
                                  QObject *context = nullptr);
    void chatHistoryC2CHistoryGet(const QString &userID, const QString &lastMsgID,
                                  std::function<void(std::optional<QList<V2TimMessage>>)> done, QObject *context = nullptr);

    // ---- banner, send counter, announcement badge
    Q_INVOKABLE void showNewMessageNav(const QString &faceUrl, const QString &text, const QString &nickName,
                                       const QString &peerID);
    Q_INVOKABLE void setShowNewmessageTimeInterval();
    void sendCommunityMsgCounter();
    // The group and topic chats' check before a member creates a text, picture or video message:
    // more than 4 messages in the current window refuse with the toast of "take_break", unless the
    // user is in the administrator list or manages the community.
    bool mayCreateCommunityMessage(bool isCommunityManager);
    void checkUnredAnnotationCount(const QString &topicID);
    bool showNewMessage() const { return m_showNewMessage; }
    int communityMsgCount() const { return m_communityMsgCount; }
    int unreadAnnouncementCount() const { return m_unreadAnnouncementCount; }
    void setUnreadAnnouncementCount(int count);
    const QStringList &announcementTopicIDs() const { return m_announcementTopicIDs; }
    void setAnnouncementTopicIDs(const QStringList &ids) { m_announcementTopicIDs = ids; }
    // The timers, for tests: the 60 s counter window and the banner mute.
    QTimer *counterTimer() { return &m_counterTimer; }
    QTimer *bannerTimer() { return m_bannerTimer.get(); }
    // What a timer does when it fires (tests fire them without waiting).
    Q_INVOKABLE void counterWindowEnded();
    Q_INVOKABLE void bannerMuteEnded();

signals:
    void unreadAnnouncementCountChanged();
    void communityMsgCountChanged();
    void showNewMessageChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    template <typename Mixin>
    struct Entry {
        QPointer<QObject> owner;
        Mixin *observer = nullptr;
        bool removed = false;
    };
    template <typename Mixin>
    using EntryList = QList<std::shared_ptr<Entry<Mixin>>>;
    template <typename Mixin, typename Call>
    static void broadcast(const EntryList<Mixin> &list, Call call);
    void broadcastMessage(const std::function<void(MessageHandlerMixin *)> &call) { broadcast(m_messageObservers, call); }
    void broadcastFriend(const std::function<void(MessageFriendMixin *)> &call) { broadcast(m_friendObservers, call); }

    QPointer<V2TIMManager> m_client;
    ImSessionBridge *m_session;
    TNMessageManager *m_manager = nullptr;
    bool m_sdkStarted = false;
    bool m_listenersSet = false;
    bool m_forcedLogoutRunning = false;
    bool m_connectionLost = false; // told the user; told again once it is back
    EntryList<MessageHandlerMixin> m_messageObservers;
    EntryList<MessageFriendMixin> m_friendObservers;
    int m_communityMsgCount = 0;
    QTimer m_counterTimer;
    bool m_showNewMessage = true;
    std::unique_ptr<QTimer> m_bannerTimer;
    int m_unreadAnnouncementCount = 0;
    QStringList m_announcementTopicIDs;
};
