// The client: the SDK's start, sign-in and its own user calls, the guards and answers the
// managers share, and the events of the connection handed to the listeners.

#include "im_manager.h"

#include "foundation/tn_logger.h"
#include "network/app_config.h"
#include "im_wire.h"

using namespace ImWire;

// ---------------------------------------------------------------- client

V2TIMManager *V2TIMManager::instance()
{
    // Made on first use, which C++ guarantees to happen once even with several threads. The object
    // has no parent and is not deleted, so its destructor does not run during the teardown of
    // static objects at exit.
    static V2TIMManager *client = new V2TIMManager();
    return client;
}

// The address is read from the settings once, here. An unusable one does not stop the
// construction; it comes to light in initSDK.
V2TIMManager::V2TIMManager(QObject *parent) : V2TIMManager(ImConnection::configuredUrl(), parent) {}

V2TIMManager::V2TIMManager(const QUrl &url, QObject *parent) : QObject(parent)
{
    // As a child object the connection is deleted together with the client. Nothing is opened yet,
    // so the handlers are in place before the first signal.
    m_connection = new ImConnection(url, this);
    connect(m_connection, &ImConnection::connecting, this, &V2TIMManager::onConnecting);
    connect(m_connection, &ImConnection::connected, this, &V2TIMManager::onConnected);
    connect(m_connection, &ImConnection::lost, this, &V2TIMManager::onLost);
    connect(m_connection, &ImConnection::event, this, &V2TIMManager::onEvent);
}

// The connection is deleted by the QObject base destructor, after the members of this class are
// gone. Callbacks that may run that late must test their QPointer, which is null by then, before
// they touch the client.
V2TIMManager::~V2TIMManager() = default;

// Looks for a missing initSDK first, so a caller who has done neither step hears about the earlier
// one. With needLogin false neither test applies. The failure is written only when the result is
// false.
bool V2TIMManager::precheck(bool needLogin, V2TimCallback *failure) const
{
    if (needLogin && !m_initialised) {
        *failure = {ImCode::sdkNotInitialised, QStringLiteral("sdk not initialised")};
        return false;
    }
    if (needLogin && m_loginUser.isEmpty()) {
        *failure = {ImCode::notLoggedIn, QStringLiteral("not logged in")};
        return false;
    }
    return true;
}

// A false result means that the failure has already been handed to answerPlain. The caller must
// then just return; answering again would call done twice.
bool V2TIMManager::guardPlain(const ImDone &done, QObject *context, bool needLogin)
{
    V2TimCallback failure;
    if (!precheck(needLogin, &failure)) {
        answerPlain(done, context, failure);
        return false;
    }
    return true;
}

void V2TIMManager::answerPlain(const ImDone &done, QObject *context, V2TimCallback result)
{
    answerLater(done, context, result);
}

void V2TIMManager::callPlain(const QString &op, const QJsonObject &args, ImDone done, QObject *context, bool needLogin)
{
    if (!guardPlain(done, context, needLogin))
        return;
    // The request is sent even when done is empty; the outcome is then dropped. The context goes
    // into the guard with the callback, so later code should call reach and not done itself.
    auto reach = TNLifetime::guarded(context, [done](const V2TimCallback &r) {
        if (done)
            done(r);
    });
    // Time-outs and lost connections arrive here as codes like any refusal by the service, so they
    // need no path of their own. Any data in the answer is dropped.
    m_connection->request(op, args, [reach](const ImAnswer &a) { reach(V2TimCallback{a.code, a.desc}); });
}

// The application ID is tested for being positive but neither stored nor sent, and the unnamed
// number is ignored. Success means that connecting has begun, not that the service has been
// reached; onConnectSuccess tells that.
void V2TIMManager::initSDK(int sdkAppID, int, const V2TimSDKListener &listener, ImValueDone<bool> done, QObject *context)
{
    if (sdkAppID <= 0) {
        answer(done, context, V2TimValueCallback<bool>{ImCode::invalidParameters, QStringLiteral("invalid application ID"), false});
        return;
    }
    // An empty address fails this test too, being neither wss nor ws. The client then stays
    // uninitialised, so a later login is refused with sdkNotInitialised.
    if (!ImConnection::isAllowedUrl(m_connection->url(), AppConfig::instance().isRelease())) {
        Log::d(QStringLiteral("messaging: no usable messaging address in the settings"));
        answer(done, context, V2TimValueCallback<bool>{ImCode::sdkNotInitialised, QStringLiteral("no usable messaging address"), false});
        return;
    }
    // The listener is stored before open(), so that a signal raised while opening already finds
    // it.
    m_sdkListener = listener;
    m_initialised = true;
    m_connection->open();
    answer(done, context, V2TimValueCallback<bool>{0, QString(), true});
}

void V2TIMManager::login(const QString &userID, const QString &userSig, ImDone done, QObject *context)
{
    // The guard of callPlain does not fit here: with needLogin it asks for a user who is already
    // signed in, and without it the missing initSDK would go unnoticed.
    if (!m_initialised) {
        answerPlain(done, context, {ImCode::sdkNotInitialised, QStringLiteral("sdk not initialised")});
        return;
    }
    QPointer<V2TIMManager> self(this);
    auto reach = TNLifetime::guarded(context, [done](const V2TimCallback &r) {
        if (done)
            done(r);
    });
    const QJsonObject args{{QStringLiteral("userID"), userID}, {QStringLiteral("userSig"), userSig}};
    // Sent as urgent, so it goes out even while signInAgain holds ordinary requests back. The
    // client is held by a QPointer because it may be gone when the answer comes; the caller is
    // answered in either case.
    m_connection->request(QStringLiteral("login"), args, [self, reach, userID, userSig](const ImAnswer &a) {
        if (self && a.code == 0) {
            // What m_created holds belongs to one user: it survives when the same user signs in
            // again and is cleared when another takes over.
            if (self->m_loginUser != userID)
                self->m_created.clear();
            // Stored only on success, so a refused login leaves an earlier sign-in as it was. This
            // comes before reach, so that the callback can already make calls that need a
            // signed-in user. The signature is kept for signing in after a reconnect.
            self->m_loginUser = userID;
            self->m_userSig = userSig;
        }
        reach(V2TimCallback{a.code, a.desc});
    }, true);
}

// The three go together: precheck reads the user, and onConnected needs both user and signature to
// sign in again. The listeners and the initialised state stay, so login can follow without another
// initSDK.
void V2TIMManager::dropSignIn()
{
    m_loginUser.clear();
    m_userSig.clear();
    m_created.clear();
}

void V2TIMManager::logout(ImDone done, QObject *context)
{
    if (m_loginUser.isEmpty() || !m_connection->isOpen()) {
        dropSignIn(); // nothing to tell the service: a new connection does not sign in again
        answerPlain(done, context, {});
        return;
    }
    auto reach = TNLifetime::guarded(context, [done](const V2TimCallback &r) {
        if (done)
            done(r);
    });
    // A connection lost meanwhile, or a service that has signed the user out already, is a
    // log-out too; a refusal keeps the sign-in.
    QPointer<V2TIMManager> self(this);
    const QString user = m_loginUser;
    m_connection->request(QStringLiteral("logout"), {}, [self, reach, user](const ImAnswer &a) {
        // These three codes are reported to the caller as 0 with an empty description. A time-out
        // is not among them: it leaves the user signed in and is passed on with its own code.
        const bool out = a.code == 0 || a.code == ImCode::disconnected || a.code == ImCode::notLoggedIn;
        // Another user may have signed in while the answer was under way. Comparing with the user
        // at the time of the request keeps a late answer from ending that newer sign-in.
        if (self && out && self->m_loginUser == user)
            self->dropSignIn();
        reach(V2TimCallback{out ? 0 : a.code, out ? QString() : a.desc});
    }, true);
}

void V2TIMManager::getLoginStatus(ImValueDone<int> done, QObject *context)
{
    // Without a stored user the answer is known here, so no request is made and the question works
    // even before initSDK.
    if (m_loginUser.isEmpty()) {
        answer(done, context, V2TimValueCallback<int>{0, QString(), int(V2TIM_STATUS_LOGOUT)});
        return;
    }
    auto reach = TNLifetime::guarded(context, [done](const V2TimValueCallback<int> &r) {
        if (done)
            done(r);
    });
    // A service that knows no sign-in has answered the question, so notLoggedIn becomes a
    // successful "logged out". Other failures carry no value at all, so a caller must test for it.
    // A good answer without a status counts as logged in. The stored sign-in is not changed by any
    // of these.
    m_connection->request(QStringLiteral("getLoginStatus"), {}, [reach](const ImAnswer &a) {
        if (a.code == ImCode::notLoggedIn)
            reach(V2TimValueCallback<int>{0, QString(), int(V2TIM_STATUS_LOGOUT)});
        else if (a.code != 0)
            reach(V2TimValueCallback<int>{a.code, a.desc, std::nullopt});
        else
            reach(V2TimValueCallback<int>{0, QString(), int(number(a.data.toObject(), "status", V2TIM_STATUS_LOGINED))});
    });
}

void V2TIMManager::setSelfInfo(const V2TimUserFullInfo &info, ImDone done, QObject *context)
{
    // Null texts stay out, as in setGroupInfo. The allowType number has no such unset value, hence
    // the separate flag.
    QJsonObject args;
    putText(args, "nickName", info.nickName);
    putText(args, "faceUrl", info.faceUrl);
    putText(args, "selfSignature", info.selfSignature);
    if (info.changesAllowType)
        args.insert(QStringLiteral("allowType"), info.allowType);
    callPlain(QStringLiteral("setSelfInfo"), args, std::move(done), context);
}

void V2TIMManager::getUsersInfo(const QStringList &userIDs, ImValueDone<QList<V2TimUserFullInfo>> done, QObject *context)
{
    call(QStringLiteral("getUsersInfo"), {{QStringLiteral("userIDList"), toArray(userIDs)}}, std::move(done), context,
         [](const QJsonValue &v) { return list<V2TimUserFullInfo>(v, userInfo); });
}

// Just the custom text is sent; the other fields of the record are ignored.
void V2TIMManager::setSelfStatus(const V2TimUserStatus &status, ImDone done, QObject *context)
{
    callPlain(QStringLiteral("setSelfStatus"), {{QStringLiteral("customStatus"), status.customStatus}}, std::move(done), context);
}

void V2TIMManager::getUserStatus(const QStringList &userIDs, ImValueDone<QList<V2TimUserStatus>> done, QObject *context)
{
    call(QStringLiteral("getUserStatus"), {{QStringLiteral("userIDList"), toArray(userIDs)}}, std::move(done), context,
         [](const QJsonValue &v) { return list<V2TimUserStatus>(v, userStatus); });
}

// The unnamed text is not sent with the request.
void V2TIMManager::joinGroup(const QString &groupID, const QString &, ImDone done, QObject *context)
{
    callPlain(QStringLiteral("joinGroup"), {{QStringLiteral("groupID"), groupID}}, std::move(done), context);
}

void V2TIMManager::quitGroup(const QString &groupID, ImDone done, QObject *context)
{
    // The service tells the leaver's other connections; this one hears its own quit here.
    QPointer<V2TIMManager> self(this);
    // On success the group listeners hear of the quit before done is called, so the callback finds
    // their work finished. After a failure they hear nothing.
    callPlain(QStringLiteral("quitGroup"), {{QStringLiteral("groupID"), groupID}}, [self, groupID, done](const V2TimCallback &r) {
        if (self && r.code == 0) {
            // Works on a copy, because a listener may call addGroupListener and so change the list
            // during the loop. Listeners added that way first hear the next event. QList shares
            // its data, so the copy costs little.
            const QList<V2TimGroupListener> listeners = self->m_groupListeners;
            for (const V2TimGroupListener &l : listeners) {
                if (l.onQuitFromGroup)
                    l.onQuitFromGroup(groupID);
            }
        }
        if (done)
            done(r);
    }, context);
}

// Duplicates are not filtered: a listener added twice is called twice for an event.
void V2TIMManager::addGroupListener(const V2TimGroupListener &listener)
{
    m_groupListeners.append(listener);
}

QString V2TIMManager::newCreationID()
{
    // With the object at address 0x7f10 and the counter at 4, this gives "create-7f10-5". The
    // address keeps two living clients in one process apart, the counter the IDs of one client.
    return QStringLiteral("create-%1-%2").arg(quintptr(this), 0, 16).arg(++m_creationCounter);
}

// ---------------------------------------------------------------- connection and events

void V2TIMManager::onConnecting()
{
    // Calling an empty std::function throws std::bad_function_call, so callbacks are tested here
    // and throughout the handlers below; a listener may leave any of them unset.
    if (m_sdkListener.onConnecting)
        m_sdkListener.onConnecting();
}

void V2TIMManager::onConnected()
{
    // With nobody to sign in, the open connection is usable as it is: the back-off is reset and
    // success reported at once. Otherwise both wait until signInAgain has succeeded.
    if (m_userSig.isEmpty() || m_loginUser.isEmpty()) {
        m_connection->settled();
        if (m_sdkListener.onConnectSuccess)
            m_sdkListener.onConnectSuccess();
        return;
    }
    signInAgain();
}

// After a new connection the stored signature signs the user in again before anything else goes.
void V2TIMManager::signInAgain()
{
    // Must come before the request, or ordinary requests that waited for the connection could
    // reach the service ahead of the login. The login itself passes the hold because it is urgent.
    m_connection->hold();
    const QString user = m_loginUser;
    const QJsonObject args{{QStringLiteral("userID"), user}, {QStringLiteral("userSig"), m_userSig}};
    QPointer<V2TIMManager> self(this);
    m_connection->request(QStringLiteral("login"), args, [self, user](const ImAnswer &a) {
        if (!self)
            return;
        // Released before the outcome is looked at, so that no branch below can leave the
        // connection held and ordinary requests waiting for their time-out.
        self->m_connection->release();
        if (a.code == 0) {
            // The back-off is reset here and not on connecting, so a connection that opens but
            // fails to sign in keeps waiting longer between attempts.
            self->m_connection->settled();
            if (self->m_sdkListener.onConnectSuccess)
                self->m_sdkListener.onConnectSuccess();
            return;
        }
        // If the user has changed, a login or log-out in the meantime has taken over, and this
        // answer must not undo it.
        if (a.code == ImCode::disconnected || self->m_loginUser != user)
            return; // the next connection tries again
        // A time-out lands here as well. User and signature are kept, so after the restart
        // onConnected comes back to signInAgain, and this repeats with the back-off.
        if (a.code != ImCode::userSigExpired && a.code != ImCode::userSigInvalid) {
            // No answer, or a refusal that says nothing about the signature: try again later.
            self->m_connection->restart();
            return;
        }
        Log::d(QStringLiteral("messaging: signing in again refused (%1)").arg(a.code));
        // Cleared before the callback, so that a listener may call login with a fresh signature
        // from inside it without having that sign-in wiped afterwards.
        self->dropSignIn();
        if (self->m_sdkListener.onUserSigExpired)
            self->m_sdkListener.onUserSigExpired();
    }, true);
}

void V2TIMManager::onLost(int code, const QString &reason)
{
    // The sign-in is left in place, since onConnected needs it for the next connection. The same
    // callback serves a failed attempt and the loss of an open connection.
    if (m_sdkListener.onConnectFailed)
        m_sdkListener.onConnectFailed(code, reason);
}

void V2TIMManager::onEvent(const QString &name, const QJsonObject &data)
{
    if (name == QLatin1String("kickedOffline") || name == QLatin1String("userSigExpired")) {
        // A repeated event, or one that arrives after a log-out, finds no user and stops here, so
        // the listener is not told twice about one sign-in.
        if (m_loginUser.isEmpty())
            return;
        // With the signature gone, a later reconnect does not sign the user in on its own, so a
        // user who was signed out elsewhere stays out until login is called.
        dropSignIn();
        const bool kicked = name == QLatin1String("kickedOffline");
        const auto &callback = kicked ? m_sdkListener.onKickedOffline : m_sdkListener.onUserSigExpired;
        if (callback)
            callback();
        return;
    }
    if (m_loginUser.isEmpty())
        return; // meant for a sign-in that has ended
    const QString groupID = text(data, "groupID");
    auto toGroups = [&](const std::function<void(const V2TimGroupListener &)> &event) {
        // A copy for the same reason as in quitGroup: a listener may add another during the loop.
        const QList<V2TimGroupListener> listeners = m_groupListeners;
        for (const V2TimGroupListener &listener : listeners)
            event(listener);
    };
    // There is one friendship listener, not a list, and until it is set these events have no
    // effect.
    auto toFriends = [&](const std::function<void(const V2TimFriendshipListener &)> &event) {
        if (m_friendListener)
            event(*m_friendListener);
    };
    // The block-list event carries bare IDs, but its callback takes friend records. Two IDs become
    // two records with the ID filled in and the rest left empty, so a listener that wants names
    // has to fetch them.
    auto infosOf = [](const QStringList &ids) {
        QList<V2TimFriendInfo> out;
        for (const QString &id : ids)
            out.append(V2TimFriendInfo{id, QString(), {}, std::nullopt});
        return out;
    };

    // Without a message listener the event is dropped, not kept for one set later, so the listener
    // should be in place before signing in.
    if (name == QLatin1String("recvNewMessage")) {
        if (m_msgListener && m_msgListener->onRecvNewMessage)
            m_msgListener->onRecvNewMessage(message(data));
    } else if (name == QLatin1String("recvMessageRevoked")) {
        if (m_msgListener && m_msgListener->onRecvMessageRevoked)
            m_msgListener->onRecvMessageRevoked(text(data, "msgID"));
    } else if (name == QLatin1String("friendApplicationListAdded")) {
        const auto apps = list<V2TimFriendApplication>(data.value(QLatin1String("applicationList")), application);
        toFriends([&](const V2TimFriendshipListener &l) { if (l.onFriendApplicationListAdded) l.onFriendApplicationListAdded(apps); });
    } else if (name == QLatin1String("friendApplicationListDeleted")) {
        const QStringList ids = textList(data.value(QLatin1String("userIDList")));
        toFriends([&](const V2TimFriendshipListener &l) { if (l.onFriendApplicationListDeleted) l.onFriendApplicationListDeleted(ids); });
    } else if (name == QLatin1String("friendListAdded")) {
        // An added friend arrives as a full record, while the deletion below brings just the IDs.
        const auto infos = list<V2TimFriendInfo>(data.value(QLatin1String("friendList")), friendInfo);
        toFriends([&](const V2TimFriendshipListener &l) { if (l.onFriendListAdded) l.onFriendListAdded(infos); });
    } else if (name == QLatin1String("friendListDeleted")) {
        const QStringList ids = textList(data.value(QLatin1String("userIDList")));
        toFriends([&](const V2TimFriendshipListener &l) { if (l.onFriendListDeleted) l.onFriendListDeleted(ids); });
    } else if (name == QLatin1String("blackListAdded")) {
        const auto infos = infosOf(textList(data.value(QLatin1String("userIDList"))));
        toFriends([&](const V2TimFriendshipListener &l) { if (l.onBlackListAdd) l.onBlackListAdd(infos); });
    } else if (name == QLatin1String("blackListDeleted")) {
        const QStringList ids = textList(data.value(QLatin1String("userIDList")));
        toFriends([&](const V2TimFriendshipListener &l) { if (l.onBlackListDeleted) l.onBlackListDeleted(ids); });
    } else if (name == QLatin1String("userStatusChanged")) {
        // Goes to the SDK listener given to initSDK, not to the friendship listener.
        const auto statuses = list<V2TimUserStatus>(data.value(QLatin1String("statusList")), userStatus);
        if (m_sdkListener.onUserStatusChanged)
            m_sdkListener.onUserStatusChanged(statuses);
    } else if (name == QLatin1String("memberEnter")) {
        // The list is read once, before the loop, and handed to the listeners by reference.
        const auto members = list<V2TimGroupMemberInfo>(data.value(QLatin1String("memberList")), member);
        toGroups([&](const V2TimGroupListener &l) { if (l.onMemberEnter) l.onMemberEnter(groupID, members); });
    } else if (name == QLatin1String("memberLeave")) {
        // Leaving concerns a single member, so the event holds one object where entering and
        // kicking hold a list.
        const auto left = member(data.value(QLatin1String("member")).toObject());
        toGroups([&](const V2TimGroupListener &l) { if (l.onMemberLeave) l.onMemberLeave(groupID, left); });
    } else if (name == QLatin1String("memberKicked")) {
        const auto members = list<V2TimGroupMemberInfo>(data.value(QLatin1String("memberList")), member);
        // Kicked members are reported through onMemberLeave, one call per member. If the signed-in
        // user is among them, onQuitFromGroup follows after the whole list: with "ann" and "bob"
        // kicked and "bob" signed in, a listener gets two leaves and then one quit.
        bool self = false;
        for (const V2TimGroupMemberInfo &m : members) {
            self = self || m.userID == m_loginUser;
            toGroups([&](const V2TimGroupListener &l) { if (l.onMemberLeave) l.onMemberLeave(groupID, m); });
        }
        if (self)
            toGroups([&](const V2TimGroupListener &l) { if (l.onQuitFromGroup) l.onQuitFromGroup(groupID); });
    } else if (name == QLatin1String("quitFromGroup") || name == QLatin1String("groupDismissed")) {
        // Both events end in the same callback, so a listener cannot tell a quit from a dismissed
        // group. A quit made through this client is reported by quitGroup instead.
        toGroups([&](const V2TimGroupListener &l) { if (l.onQuitFromGroup) l.onQuitFromGroup(groupID); });
    } else if (name == QLatin1String("memberInfoChanged")) {
        const auto changes = list<V2TimGroupMemberChangeInfo>(data.value(QLatin1String("memberChangeInfoList")), memberChange);
        toGroups([&](const V2TimGroupListener &l) { if (l.onMemberInfoChanged) l.onMemberInfoChanged(groupID, changes); });
    } else if (name == QLatin1String("groupInfoChanged")) {
        const auto changes = list<V2TimGroupChangeInfo>(data.value(QLatin1String("changeInfoList")), groupChange);
        toGroups([&](const V2TimGroupListener &l) { if (l.onGroupInfoChanged) l.onGroupInfoChanged(groupID, changes); });
    } else if (name == QLatin1String("topicCreated")) {
        const QString topicID = text(data, "topicID");
        toGroups([&](const V2TimGroupListener &l) { if (l.onTopicCreated) l.onTopicCreated(groupID, topicID); });
    } else if (name == QLatin1String("topicDeleted")) {
        // Several topics can be deleted in one event, whereas topicCreated above names a single
        // one.
        const QStringList ids = textList(data.value(QLatin1String("topicIDList")));
        toGroups([&](const V2TimGroupListener &l) { if (l.onTopicDeleted) l.onTopicDeleted(groupID, ids); });
    } else if (name == QLatin1String("topicInfoChanged")) {
        const V2TimTopicInfo topic = topicInfo(data.value(QLatin1String("topicInfo")).toObject());
        toGroups([&](const V2TimGroupListener &l) { if (l.onTopicInfoChanged) l.onTopicInfoChanged(groupID, topic); });
    } else if (name == QLatin1String("groupAttributeChanged")) {
        const auto attributes = textMap(data.value(QLatin1String("groupAttributeMap")));
        toGroups([&](const V2TimGroupListener &l) { if (l.onGroupAttributeChanged) l.onGroupAttributeChanged(groupID, attributes); });
    }
    // conversationChanged and conversationDeleted: the lists ask again when they show.
}
