/*
 * Turns screen requests into calls on the API client, the message service or the messaging SDK,
 * and their answers into typed results. A public call first wraps the caller's completion with
 * guarded. Most then go through a protected virtual transport, which a test double can override;
 * the profile, status, receive-option, history, blocking and unfriending calls reach the SDK or
 * message service directly. Answers made up locally are deferred with a zero timer, so a
 * completion doesn't run inside the call that asked for it. The log-out handler is shared by the
 * whole process and has to be installed before logOut is useful.
 */
#include "services/link/service_link.h"

#include <QJsonArray>
#include <QTimer>

#include "foundation/tn_port.h"
#include "framework/registry.h"
#include "platform/im/im_manager.h"
#include "services/message_service.h"
#include "services/session/user_service.h"

ServiceLink::ServiceLink(QObject *parent)
    : QObject(parent)
{
}

// A test double has to be registered before the first call here; otherwise that call registers the
// real link and later callers find it.
ServiceLink *ServiceLink::instance()
{
    return Registry::instance().findOrPut<ServiceLink>();
}

// The typed post in the header also ends here after adding its model conversion, so both forms are
// guarded once and use the same transport.
void ServiceLink::post(const TNCommand &command, QObject *context, Done done, TNPostOptions options)
{
    send(command.toMap(), options, guarded<TNRespones<>>(context, std::move(done)));
}

// The wrapper made by guarded checks for an empty done, so a caller that doesn't care about the
// outcome may pass none and the transport can still call its completion unconditionally.
void ServiceLink::imLogin(const QString &userId, const QString &userSig, QObject *context, ImDone done)
{
    sendImLogin(userId, userSig, guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::imLogout(QObject *context, ImDone done)
{
    sendImLogout(guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::sendBotMsg(const QString &kind, const QString &id, const QString &text,
                             const std::optional<QStringList> &botList, QObject *context, ImDone done)
{
    sendAi(kind, id, text, botList, guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::conversationList(QObject *context,
                                   std::function<void(const TNImResult<QList<V2TimConversation>> &)> done)
{
    fetchConversations(guarded<TNImResult<QList<V2TimConversation>>>(context, std::move(done)));
}

void ServiceLink::pinConversation(const QString &conversationID, bool pin, QObject *context, ImDone done)
{
    sendPin(conversationID, pin, guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::deleteConversation(const QString &conversationID, QObject *context, ImDone done)
{
    sendDelete(conversationID, guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::friendApplicationUnread(QObject *context, std::function<void(const TNImResult<int> &)> done)
{
    fetchFriendApplicationUnread(guarded<TNImResult<int>>(context, std::move(done)));
}

void ServiceLink::checkFriend(const QStringList &userIDs, QObject *context,
                              std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done)
{
    sendCheckFriend(userIDs, guarded<TNImResult<QList<V2TimFriendCheckResult>>>(context, std::move(done)));
}

// Asks for the signed-in user's record by ID and picks it out of the returned list. The result can
// have code 0 and still no data, when no entry carries that ID, so callers must check the data as
// well as the code.
void ServiceLink::selfImProfile(QObject *context, std::function<void(const TNImResult<V2TimUserFullInfo> &)> done)
{
    auto reply = guarded<TNImResult<V2TimUserFullInfo>>(context, std::move(done));
    const QString self = V2TIMManager::instance()->getLoginUser();
    if (self.isEmpty()) {
        // Answering at once would run the completion before this method returned. With the link as
        // the timer's context, the pending answer is dropped if the link is destroyed first.
        QTimer::singleShot(0, this, [reply] { reply({int(ImCode::disconnected), QStringLiteral("not signed in"), {}}); });
        return;
    }
    // The ID is captured so that the answer is matched against the user who was signed in when the
    // request was made, even if the login changes meanwhile.
    V2TIMManager::instance()->getUsersInfo({self}, [reply, self](const V2TimValueCallback<QList<V2TimUserFullInfo>> &r) {
        TNImResult<V2TimUserFullInfo> out{r.code, r.desc, {}};
        for (const V2TimUserFullInfo &info : r.data.value_or(QList<V2TimUserFullInfo>()))
            if (info.userID == self)
                out.data = info;
        reply(out);
    });
}

void ServiceLink::setSelfAllowType(int allowType, QObject *context, ImDone done)
{
    V2TimUserFullInfo info;
    info.userID = V2TIMManager::instance()->getLoginUser();
    info.allowType = allowType;
    // The policy value 0 is a valid choice, so the value alone can't say whether it was set; this
    // flag marks the field as one to change.
    info.changesAllowType = true;
    auto reply = guarded<TNImResult<>>(context, std::move(done));
    V2TIMManager::instance()->setSelfInfo(info, [reply](const V2TimCallback &r) { reply({r.code, r.desc, {}}); });
}

// The SDK's data is passed on as it came. Unlike the calls that use imResult, a success here may
// carry no list at all, and a failure keeps whatever data came with it.
void ServiceLink::userStatus(const QStringList &userIDs, QObject *context,
                             std::function<void(const TNImResult<QList<V2TimUserStatus>> &)> done)
{
    auto reply = guarded<TNImResult<QList<V2TimUserStatus>>>(context, std::move(done));
    V2TIMManager::instance()->getUserStatus(userIDs, [reply](const V2TimValueCallback<QList<V2TimUserStatus>> &r) {
        reply({r.code, r.desc, r.data});
    });
}

void ServiceLink::setSelfCustomStatus(const QString &status, QObject *context, ImDone done)
{
    auto reply = guarded<TNImResult<>>(context, std::move(done));
    // Only the status text is supplied; the first field stays an empty string and the second stays
    // unset.
    V2TIMManager::instance()->setSelfStatus(V2TimUserStatus{QString(), std::nullopt, status},
                                            [reply](const V2TimCallback &r) { reply({r.code, r.desc, {}}); });
}

namespace {
// A function-local static is built on first use, so the handler can be installed from any start-up
// code without depending on the initialisation order of other source files.
std::function<void()> &logOutHandler()
{
    static std::function<void()> handler;
    return handler;
}
}

void ServiceLink::setLogOutHandler(std::function<void()> handler)
{
    logOutHandler() = std::move(handler);
}

// The handler is looked up on each call, so the one installed last is used. With none installed,
// the request is only passed to TNPort::missing.
void ServiceLink::logOut()
{
    if (logOutHandler())
        logOutHandler()();
    else
        TNPort::missing("ServiceLink log-out handler");
}

namespace {
// A friend operation succeeds only when the call and the one entry for the person both do.
TNImResult<> friendOperation(const V2TimValueCallback<QList<V2TimFriendOperationResult>> &r)
{
    TNImResult<> out{r.code, r.desc, {}};
    // Entries matter only after the call itself succeeded, so a call failure keeps its own code
    // and description. For example, call code 0 with an entry code of 5 gives a result of 5, while
    // call code 9 stays 9 whatever the entries say. Both callers pass one user ID.
    if (out.code == 0 && r.data) {
        for (const V2TimFriendOperationResult &entry : *r.data) {
            if (entry.resultCode != 0) {
                out.code = entry.resultCode;
                out.desc = entry.resultInfo;
            }
        }
    }
    return out;
}
}

// The request takes a list but is sent with one ID, and the answer is a list of ID and option
// pairs. Only a pair for this user fills the data.
void ServiceLink::receiveMessageOpt(const QString &userID, QObject *context,
                                    std::function<void(const TNImResult<int> &)> done)
{
    auto finish = guarded<TNImResult<int>>(context, std::move(done));
    V2TIMManager::instance()->getMessageManager()->getC2CReceiveMessageOpt(
        {userID}, [finish, userID](const V2TimValueCallback<QList<QPair<QString, int>>> &r) {
            TNImResult<int> out{r.code, r.desc, {}};
            if (r.data) {
                for (const auto &entry : *r.data) {
                    // Without a match the data stays empty, which differs from an option whose
                    // value is 0; callers should test for presence before reading it.
                    if (entry.first == userID)
                        out.data = entry.second;
                }
            }
            finish(out);
        });
}

// The single ID is wrapped in a list because the SDK call sets one option for many users. The
// answer has no per-user part, so its code is the whole outcome.
void ServiceLink::setReceiveMessageOpt(const QString &userID, int opt, QObject *context, ImDone done)
{
    auto finish = guarded<TNImResult<>>(context, std::move(done));
    V2TIMManager::instance()->getMessageManager()->setC2CReceiveMessageOpt(
        {userID}, opt, [finish](const V2TimCallback &r) { finish(TNImResult<>{r.code, r.desc, {}}); });
}

void ServiceLink::clearC2CHistory(const QString &userID, QObject *context, ImDone done)
{
    auto finish = guarded<TNImResult<>>(context, std::move(done));
    V2TIMManager::instance()->getMessageManager()->clearC2CHistoryMessage(
        userID, [finish](const V2TimCallback &r) { finish(TNImResult<>{r.code, r.desc, {}}); });
}

// The SDK answers with a code for the call and another for each user; friendOperation merges them
// so that a refused block isn't reported as a success.
void ServiceLink::addToBlackList(const QString &userID, QObject *context, ImDone done)
{
    auto finish = guarded<TNImResult<>>(context, std::move(done));
    V2TIMManager::instance()->getFriendshipManager()->addToBlackList(
        {userID}, [finish](const V2TimValueCallback<QList<V2TimFriendOperationResult>> &r) {
            finish(friendOperation(r));
        });
}

// This goes through the message service instead of the friendship manager, but the answer has the
// same shape as for blocking and is merged the same way.
void ServiceLink::deleteFriend(const QString &userID, QObject *context, ImDone done)
{
    auto finish = guarded<TNImResult<>>(context, std::move(done));
    TNMessageService::instance()->deleteFriend(
        userID, [finish](const V2TimValueCallback<QList<V2TimFriendOperationResult>> &r) {
            finish(friendOperation(r));
        });
}

// ---- the real transport

void ServiceLink::send(const QVariantMap &params, const TNPostOptions &options, Done done)
{
    // The completion was already guarded in post, so nothing here needs to know the caller's
    // context.
    DioUtil::instance()->post(params, nullptr, std::move(done), options);
}

// The messaging login is judged by the SDK's current user, not by the app's stored session, so the
// two can differ, for instance before imLogin has completed.
bool ServiceLink::imLoggedIn() const
{
    return !V2TIMManager::instance()->getLoginUser().isEmpty();
}

// The login itself belongs to a hook held by the user service. The hook reports a bare code and
// description, which the lambda turns into the typed result.
void ServiceLink::sendImLogin(const QString &userId, const QString &userSig, ImDone done)
{
    auto result = [done](int code, const QString &desc) { done(TNImResult<>{code, desc, {}}); };
    if (Userservice::imHooks().login)
        Userservice::imHooks().login(userId, userSig, result);
    else
        QTimer::singleShot(0, this, [result] { result(0, QString()); });
}

// Follows the same pattern as sendImLogin: the hook does the work if present, otherwise a deferred
// answer with code 0 lets the caller's log-out sequence go on.
void ServiceLink::sendImLogout(ImDone done)
{
    auto result = [done](int code, const QString &desc) { done(TNImResult<>{code, desc, {}}); };
    if (Userservice::imHooks().logout)
        Userservice::imHooks().logout(result);
    else
        QTimer::singleShot(0, this, [result] { result(0, QString()); });
}

void ServiceLink::postImLogoutNotification()
{
    // Having no hook is allowed here; the notification is then skipped, with no result for the
    // caller to wait for.
    if (Userservice::imHooks().postLogoutNotification)
        Userservice::imHooks().postLogoutNotification();
}

void ServiceLink::sendAi(const QString &kind, const QString &id, const QString &text,
                         const std::optional<QStringList> &botList, ImDone done)
{
    // The absent list and the empty list stay distinct: no botList leaves this unset, while an
    // empty botList becomes an empty JSON array. A list of two IDs becomes an array of two
    // strings.
    std::optional<QJsonArray> list;
    if (botList)
        list = QJsonArray::fromStringList(*botList);
    TNMessageService::instance()->sendBotMsg(kind, id, text, list, [done](const V2TimCallback &r) {
        if (done)
            done(TNImResult<>{r.code, r.desc, {}});
    });
}

// The message service signals failure by giving no list, without a code or reason. That becomes
// code -1 with no data, whereas a user without conversations gets an empty list and no error code.
void ServiceLink::fetchConversations(std::function<void(const TNImResult<QList<V2TimConversation>> &)> done)
{
    TNMessageService::instance()->getUsersConversationList([done](std::optional<QList<V2TimConversation>> list) {
        TNImResult<QList<V2TimConversation>> r;
        if (list)
            r.data = std::move(*list);
        else
            r.code = -1;
        done(r);
    });
}

void ServiceLink::sendPin(const QString &conversationID, bool pin, ImDone done)
{
    V2TIMManager::instance()->getConversationManager()->pinConversation(
        conversationID, pin, [done](const V2TimCallback &r) { done(TNImResult<>{r.code, r.desc, {}}); });
}

void ServiceLink::sendDelete(const QString &conversationID, ImDone done)
{
    V2TIMManager::instance()->getConversationManager()->deleteConversation(
        conversationID, [done](const V2TimCallback &r) { done(TNImResult<>{r.code, r.desc, {}}); });
}

// No separate count request is made: the application list is fetched and its unread count taken
// from it. A missing result becomes code -1, so a failed read can't be mistaken for zero unread
// applications.
void ServiceLink::fetchFriendApplicationUnread(std::function<void(const TNImResult<int> &)> done)
{
    TNMessageService::instance()->getFriendApplicationList([done](std::optional<V2TimFriendApplicationResult> r) {
        TNImResult<int> out;
        if (r)
            out.data = r->unreadCount;
        else
            out.code = -1;
        done(out);
    });
}

// The one-way check for several users at once; sendCheckFriendBoth asks about both directions for
// a single user.
void ServiceLink::sendCheckFriend(const QStringList &userIDs,
                                  std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done)
{
    V2TIMManager::instance()->getFriendshipManager()->checkFriend(
        userIDs, V2TIM_FRIEND_TYPE_SINGLE, [done](const V2TimValueCallback<QList<V2TimFriendCheckResult>> &r) {
            TNImResult<QList<V2TimFriendCheckResult>> out;
            out.code = r.code;
            out.desc = r.desc;
            // A success always carries a list, empty if the SDK sent none, and a failure carries
            // no data, so callers can tell "no entries" from "not known".
            if (r.code == 0)
                out.data = r.data.value_or(QList<V2TimFriendCheckResult>());
            done(out);
        });
}

// The banner and observer calls only forward to the message service and keep no state here. They
// are virtual so that a double can record them or deliver its own events.
void ServiceLink::showNewMessageNav(const QString &faceUrl, const QString &text, const QString &nickName,
                                    const QString &userID)
{
    TNMessageService::instance()->showNewMessageNav(faceUrl, text, nickName, userID);
}

void ServiceLink::addMessageObserver(QObject *owner, MessageHandlerMixin *observer)
{
    TNMessageService::instance()->addMessageObserver(owner, observer);
}

void ServiceLink::removeMessageObserver(MessageHandlerMixin *observer)
{
    TNMessageService::instance()->removeMessageObserver(observer);
}

void ServiceLink::addFriendObserver(QObject *owner, MessageFriendMixin *observer)
{
    TNMessageService::instance()->addFriedObserver(owner, observer);
}

void ServiceLink::removeFriendObserver(MessageFriendMixin *observer)
{
    TNMessageService::instance()->removeFriedObserver(observer);
}

// ---- friendship, block list, groups

namespace {
// Common conversion for SDK answers that carry a value. On code 0 the data is always present,
// default-built if the SDK sent none; on any other code it stays unset, even if the SDK sent
// something. An empty list with code 0 thus means there really were no entries in the answer.
template <typename T>
TNImResult<T> imResult(const V2TimValueCallback<T> &r)
{
    TNImResult<T> out;
    out.code = r.code;
    out.desc = r.desc;
    if (r.code == 0)
        out.data = r.data.value_or(T());
    return out;
}
}

void ServiceLink::contactList(QObject *context, std::function<void(const TNImResult<QList<UserModelFriend>> &)> done)
{
    fetchContacts(guarded<TNImResult<QList<UserModelFriend>>>(context, std::move(done)));
}

void ServiceLink::friendApplications(QObject *context,
                                     std::function<void(const TNImResult<V2TimFriendApplicationResult> &)> done)
{
    fetchFriendApplications(guarded<TNImResult<V2TimFriendApplicationResult>>(context, std::move(done)));
}

// Accepting and refusing share one transport, told apart by its first argument, so a double has a
// single method to override for both.
void ServiceLink::acceptFriendApplication(int typeIndex, const QString &userID, QObject *context, ImDone done)
{
    sendAnswerApplication(true, typeIndex, userID, guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::refuseFriendApplication(int typeIndex, const QString &userID, QObject *context, ImDone done)
{
    sendAnswerApplication(false, typeIndex, userID, guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::addFriend(const QString &addWording, const QString &userID, QObject *context,
                            std::function<void(const TNImResult<V2TimFriendOperationResult> &)> done)
{
    sendAddFriend(addWording, userID, guarded<TNImResult<V2TimFriendOperationResult>>(context, std::move(done)));
}

// Passes one user ID, but the result is still a list; callers should allow for it being empty.
void ServiceLink::checkFriendBoth(const QString &userID, QObject *context,
                                  std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done)
{
    sendCheckFriendBoth(userID, guarded<TNImResult<QList<V2TimFriendCheckResult>>>(context, std::move(done)));
}

void ServiceLink::usersInfo(const QStringList &userIDs, QObject *context,
                            std::function<void(const TNImResult<QList<V2TimUserFullInfo>> &)> done)
{
    fetchUsersInfo(userIDs, guarded<TNImResult<QList<V2TimUserFullInfo>>>(context, std::move(done)));
}

void ServiceLink::blackList(QObject *context, std::function<void(const TNImResult<QList<V2TimFriendInfo>> &)> done)
{
    fetchBlackList(guarded<TNImResult<QList<V2TimFriendInfo>>>(context, std::move(done)));
}

void ServiceLink::deleteFromBlackList(const QStringList &userIDs, QObject *context, ImDone done)
{
    sendDeleteFromBlackList(userIDs, guarded<TNImResult<>>(context, std::move(done)));
}

void ServiceLink::createGroup(const QString &name, const QString &groupType, const QStringList &memberIDs,
                              QObject *context, std::function<void(const TNImResult<QString> &)> done)
{
    sendCreateGroup(name, groupType, memberIDs, guarded<TNImResult<QString>>(context, std::move(done)));
}

// As with the conversations, a missing list is the only sign of failure and becomes code -1. The
// caller can then keep the rows it shows instead of clearing them.
void ServiceLink::fetchContacts(std::function<void(const TNImResult<QList<UserModelFriend>> &)> done)
{
    TNMessageService::instance()->contactsList([done](std::optional<QList<UserModelFriend>> rows) {
        TNImResult<QList<UserModelFriend>> out;
        if (rows)
            out.data = std::move(*rows);
        else
            out.code = -1;
        done(out);
    });
}

void ServiceLink::fetchFriendApplications(std::function<void(const TNImResult<V2TimFriendApplicationResult> &)> done)
{
    V2TIMManager::instance()->getFriendshipManager()->getFriendApplicationList(
        [done](const V2TimValueCallback<V2TimFriendApplicationResult> &r) { done(imResult(r)); });
}

// Accepting goes through the message service and refusing goes straight to the SDK, but both use
// the same finish, so their failures look alike to the caller.
void ServiceLink::sendAnswerApplication(bool accept, int typeIndex, const QString &userID, ImDone done)
{
    auto finish = [done](const V2TimValueCallback<V2TimFriendOperationResult> &r) {
        TNImResult<> out{r.code, r.desc, {}};
        // The call can succeed while the operation on this user was refused.
        if (out.code == 0 && r.data && r.data->resultCode != 0)
            out = TNImResult<>{r.data->resultCode, r.data->resultInfo, {}};
        done(out);
    };
    // The index is passed on as it is; the table and range check below serve only the refusal,
    // which needs the SDK's own constant.
    if (accept) {
        TNMessageService::instance()->acceptFriendApplication(typeIndex, userID, finish);
        return;
    }
    // The order of this table is the meaning of typeIndex: 1 selects COME_IN and 3 selects BOTH.
    // Reordering it would refuse applications of the wrong type.
    static const int types[] = {V2TIM_FRIEND_APPLICATION_NULL, V2TIM_FRIEND_APPLICATION_COME_IN,
                                V2TIM_FRIEND_APPLICATION_SEND_OUT, V2TIM_FRIEND_APPLICATION_BOTH};
    // Keeps the lookup inside the four entries: 4 or -1 is answered with invalidParameters on a
    // later turn and no SDK call is made.
    if (typeIndex < 0 || typeIndex > 3) {
        QTimer::singleShot(0, this, [done] { done(TNImResult<>{ImCode::invalidParameters, QStringLiteral("unknown application type"), {}}); });
        return;
    }
    V2TIMManager::instance()->getFriendshipManager()->refuseFriendApplication(types[typeIndex], userID, finish);
}

// Here the operation's own result is left in the data and not merged into the code. Code 0 means
// only that the call went through; the caller has to read resultCode in the data to learn what
// happened to the request.
void ServiceLink::sendAddFriend(const QString &addWording, const QString &userID,
                                std::function<void(const TNImResult<V2TimFriendOperationResult> &)> done)
{
    TNMessageService::instance()->addFriend(addWording, userID,
                                            [done](const V2TimValueCallback<V2TimFriendOperationResult> &r) {
        TNImResult<V2TimFriendOperationResult> out{r.code, r.desc, r.data};
        done(out);
    });
}

void ServiceLink::sendCheckFriendBoth(const QString &userID,
                                      std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done)
{
    V2TIMManager::instance()->getFriendshipManager()->checkFriend(
        {userID}, V2TIM_FRIEND_TYPE_BOTH,
        [done](const V2TimValueCallback<QList<V2TimFriendCheckResult>> &r) { done(imResult(r)); });
}

// The list may hold fewer users than were asked for or another order as far as this method checks,
// so callers should match entries by user ID.
void ServiceLink::fetchUsersInfo(const QStringList &userIDs,
                                 std::function<void(const TNImResult<QList<V2TimUserFullInfo>> &)> done)
{
    V2TIMManager::instance()->getUsersInfo(
        userIDs, [done](const V2TimValueCallback<QList<V2TimUserFullInfo>> &r) { done(imResult(r)); });
}

void ServiceLink::fetchBlackList(std::function<void(const TNImResult<QList<V2TimFriendInfo>> &)> done)
{
    V2TIMManager::instance()->getFriendshipManager()->getBlackList(
        [done](const V2TimValueCallback<QList<V2TimFriendInfo>> &r) { done(imResult(r)); });
}

void ServiceLink::sendDeleteFromBlackList(const QStringList &userIDs, ImDone done)
{
    V2TIMManager::instance()->getFriendshipManager()->deleteFromBlackList(
        userIDs, [done](const V2TimValueCallback<QList<V2TimFriendOperationResult>> &r) {
            TNImResult<> out{r.code, r.desc, {}};
            // The first refused user decides the outcome and later ones don't replace it: entry
            // codes 0, 5, 7 give 5 with that entry's description. Code 0 therefore means that no
            // returned entry reported a failure, while a non-zero code can still come with some
            // users removed.
            for (const V2TimFriendOperationResult &one : r.data.value_or(QList<V2TimFriendOperationResult>()))
                if (out.code == 0 && one.resultCode != 0)
                    out = TNImResult<>{one.resultCode, one.resultInfo, {}};
            done(out);
        });
}

// Builds the group's description and its first member list, then creates both in one SDK call. On
// success the data is the new group's ID.
void ServiceLink::sendCreateGroup(const QString &name, const QString &groupType, const QStringList &memberIDs,
                                  std::function<void(const TNImResult<QString> &)> done)
{
    V2TimGroupInfo info;
    info.groupName = name;
    info.groupType = groupType;
    QList<V2TimGroupMemberFullInfo> members;
    V2TimGroupMemberFullInfo owner;
    // The signed-in user is added explicitly with the owner role, ahead of the others. memberIDs
    // should hold only the other people, since it is neither searched for this ID nor cleared of
    // duplicates; two IDs give a list of three members.
    owner.userID = V2TIMManager::instance()->getLoginUser();
    owner.role = V2TIM_GROUP_MEMBER_ROLE_OWNER;
    members.append(owner);
    for (const QString &id : memberIDs) {
        V2TimGroupMemberFullInfo member;
        member.userID = id;
        member.role = V2TIM_GROUP_MEMBER_ROLE_MEMBER;
        members.append(member);
    }
    V2TIMManager::instance()->getGroupManager()->createGroup(
        info, members, [done](const V2TimValueCallback<QString> &r) { done(imResult(r)); });
}
