#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "framework/tn_lifetime.h"
#include "network/dio_util.h"
#include "network/tn_respones.h"
#include "models/chat_records.h"
#include "platform/im/im_types.h"
#include "services/link/tn_command.h"
#include "services/link/tn_im_result.h"

class MessageHandlerMixin;
class MessageFriendMixin;

// The one link of the screens to the service: API commands over the API client and the calls of
// instant messaging, with typed results. It lives in the registry; the app installs it at start
// and tests install their double in its place.
//
//   ServiceLink::instance()->post<TNUserSettingModel>(TNCommand::session("get_User_AI_Profile"), this,
//       [this](const TNRespones<TNUserSettingModel> &r) { ... });
//
// Every completion runs later on the UI thread, and only while `context` lives; a context that is
// a page controller also stops hearing once its route has closed, even before it is deleted. A
// null context means the caller lives for the whole run.
class ServiceLink : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const TNRespones<> &)>;
    using ImDone = std::function<void(const TNImResult<> &)>;

    explicit ServiceLink(QObject *parent = nullptr);

    // The registered link; the real one is registered when none is.
    static ServiceLink *instance();

    // ---- API
    void post(const TNCommand &command, QObject *context, Done done, TNPostOptions options = {});
    template <typename T>
    void post(const TNCommand &command, QObject *context, std::function<void(const TNRespones<T> &)> done,
              TNPostOptions options = {}, DioUtil::Converter<T> onModel = {})
    {
        if constexpr (requires(const TNJson &j) { T::fromJson(j, nullptr); }) {
            if (!onModel)
                onModel = [](const TNJson &j) { return T::fromJson(j, nullptr); };
        }
        post(command, context, [done = std::move(done), onModel = std::move(onModel)](const TNRespones<> &raw) {
            done(DioUtil::withModel<T>(raw, onModel));
        }, options);
    }

    // The account's log-out road (messaging log-out, local sign-out, the sign-in page); the app
    // installs it.
    static void setLogOutHandler(std::function<void()> handler);
    void logOut();

    // ---- instant messaging
    virtual bool imLoggedIn() const;
    void imLogin(const QString &userId, const QString &userSig, QObject *context, ImDone done);
    void imLogout(QObject *context, ImDone done);
    // Tells the message observers that the user logged out.
    virtual void postImLogoutNotification();
    // Sends one AI request (kind "bot" or "scene"); on success the message service hands the echo
    // to its message observers.
    void sendBotMsg(const QString &kind, const QString &id, const QString &text,
                    const std::optional<QStringList> &botList, QObject *context, ImDone done);
    // The one-to-one conversations.
    void conversationList(QObject *context, std::function<void(const TNImResult<QList<V2TimConversation>> &)> done);
    void pinConversation(const QString &conversationID, bool pin, QObject *context, ImDone done);
    void deleteConversation(const QString &conversationID, QObject *context, ImDone done);
    // The unread count of friend applications.
    void friendApplicationUnread(QObject *context, std::function<void(const TNImResult<int> &)> done);
    // Whether the signed-in user and each of these users are friends (one-way check).
    void checkFriend(const QStringList &userIDs, QObject *context,
                     std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done);
    // The signed-in user's own messaging profile (its add-friend policy among it).
    void selfImProfile(QObject *context, std::function<void(const TNImResult<V2TimUserFullInfo> &)> done);
    // Sets who may add the signed-in user as a friend (allowType 0, 1 or 2).
    void setSelfAllowType(int allowType, QObject *context, ImDone done);
    // The users' online status records; the user's own custom status text.
    void userStatus(const QStringList &userIDs, QObject *context,
                    std::function<void(const TNImResult<QList<V2TimUserStatus>> &)> done);
    void setSelfCustomStatus(const QString &status, QObject *context, ImDone done);
    // One person's chat settings: the receive option (V2TIM_RECEIVE_MESSAGE or
    // V2TIM_NOT_RECEIVE_MESSAGE; none when the answer names no option for that person), clearing
    // the history, blocking, and ending the friendship both ways.
    void receiveMessageOpt(const QString &userID, QObject *context,
                           std::function<void(const TNImResult<int> &)> done);
    void setReceiveMessageOpt(const QString &userID, int opt, QObject *context, ImDone done);
    void clearC2CHistory(const QString &userID, QObject *context, ImDone done);
    void addToBlackList(const QString &userID, QObject *context, ImDone done);
    void deleteFriend(const QString &userID, QObject *context, ImDone done);
    // ---- friendship, block list, groups (the people pages)
    // The friends without the signed-in user, with presence, online first; code not 0 when the
    // friend list could not be read (the caller keeps what it shows).
    void contactList(QObject *context, std::function<void(const TNImResult<QList<UserModelFriend>> &)> done);
    void friendApplications(QObject *context, std::function<void(const TNImResult<V2TimFriendApplicationResult> &)> done);
    // typeIndex: the application's type (1 received, 3 both).
    void acceptFriendApplication(int typeIndex, const QString &userID, QObject *context, ImDone done);
    void refuseFriendApplication(int typeIndex, const QString &userID, QObject *context, ImDone done);
    // A friend request of add type both; data: the operation's own result.
    void addFriend(const QString &addWording, const QString &userID, QObject *context,
                   std::function<void(const TNImResult<V2TimFriendOperationResult> &)> done);
    // Two-way relation of the signed-in user with one user (resultType 3: friends both ways).
    void checkFriendBoth(const QString &userID, QObject *context,
                         std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done);
    void usersInfo(const QStringList &userIDs, QObject *context,
                   std::function<void(const TNImResult<QList<V2TimUserFullInfo>> &)> done);
    void blackList(QObject *context, std::function<void(const TNImResult<QList<V2TimFriendInfo>> &)> done);
    // Removes users from the block list; a user the client refused turns the code into its own.
    void deleteFromBlackList(const QStringList &userIDs, QObject *context, ImDone done);
    // A group of the given type owned by the signed-in user, with these members; data: its ID.
    void createGroup(const QString &name, const QString &groupType, const QStringList &memberIDs, QObject *context,
                     std::function<void(const TNImResult<QString> &)> done);
    // The new-message banner (not shown for the chat that is open).
    virtual void showNewMessageNav(const QString &faceUrl, const QString &text, const QString &nickName,
                                   const QString &userID);
    // Message events for as long as `owner` lives, until removed.
    virtual void addMessageObserver(QObject *owner, MessageHandlerMixin *observer);
    virtual void removeMessageObserver(MessageHandlerMixin *observer);
    // Friend-list and friend-application events for as long as `owner` lives, until removed.
    virtual void addFriendObserver(QObject *owner, MessageFriendMixin *observer);
    virtual void removeFriendObserver(MessageFriendMixin *observer);

    // Wraps a completion so that it runs only while `context` lives and its page is open.
    template <typename R>
    static std::function<void(const R &)> guarded(QObject *context, std::function<void(const R &)> done)
    {
        return TNLifetime::guarded(context, [done = std::move(done)](const R &r) {
            if (done)
                done(r);
        });
    }

protected:
    // The transport of each call; the completion runs on a later turn of the event loop.
    virtual void send(const QVariantMap &params, const TNPostOptions &options, Done done);
    virtual void sendImLogin(const QString &userId, const QString &userSig, ImDone done);
    virtual void sendImLogout(ImDone done);
    virtual void sendAi(const QString &kind, const QString &id, const QString &text,
                        const std::optional<QStringList> &botList, ImDone done);
    virtual void fetchConversations(std::function<void(const TNImResult<QList<V2TimConversation>> &)> done);
    virtual void sendPin(const QString &conversationID, bool pin, ImDone done);
    virtual void sendDelete(const QString &conversationID, ImDone done);
    virtual void fetchFriendApplicationUnread(std::function<void(const TNImResult<int> &)> done);
    virtual void sendCheckFriend(const QStringList &userIDs,
                                 std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done);
    virtual void fetchContacts(std::function<void(const TNImResult<QList<UserModelFriend>> &)> done);
    virtual void fetchFriendApplications(std::function<void(const TNImResult<V2TimFriendApplicationResult> &)> done);
    virtual void sendAnswerApplication(bool accept, int typeIndex, const QString &userID, ImDone done);
    virtual void sendAddFriend(const QString &addWording, const QString &userID,
                               std::function<void(const TNImResult<V2TimFriendOperationResult> &)> done);
    virtual void sendCheckFriendBoth(const QString &userID,
                                     std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done);
    virtual void fetchUsersInfo(const QStringList &userIDs,
                                std::function<void(const TNImResult<QList<V2TimUserFullInfo>> &)> done);
    virtual void fetchBlackList(std::function<void(const TNImResult<QList<V2TimFriendInfo>> &)> done);
    virtual void sendDeleteFromBlackList(const QStringList &userIDs, ImDone done);
    virtual void sendCreateGroup(const QString &name, const QString &groupType, const QStringList &memberIDs,
                                 std::function<void(const TNImResult<QString> &)> done);
};
