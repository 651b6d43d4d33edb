#include "im_manager.h"

#include <QFileInfo>

#include "foundation/tn_logger.h"
#include "network/app_config.h"
#include "im_upload.h"
#include "im_wire.h"

namespace {
using namespace ImWire;

QString sv(const char *text)
{
    return QString::fromLatin1(text);
}
}

// ---------------------------------------------------------------- client

V2TIMManager *V2TIMManager::instance()
{
    static V2TIMManager *client = new V2TIMManager();
    return client;
}

V2TIMManager::V2TIMManager(QObject *parent) : V2TIMManager(ImConnection::configuredUrl(), parent) {}

V2TIMManager::V2TIMManager(const QUrl &url, QObject *parent) : QObject(parent)
{
    m_connection = new ImConnection(url, this);
    connect(m_connection, &ImConnection::connecting, this, &V2TIMManager::onConnecting);
    connect(m_connection, &ImConnection::connected, this, &V2TIMManager::onConnected);
    connect(m_connection, &ImConnection::lost, this, &V2TIMManager::onLost);
    connect(m_connection, &ImConnection::event, this, &V2TIMManager::onEvent);
}

V2TIMManager::~V2TIMManager() = default;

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
    auto reach = TNLifetime::guarded(context, [done](const V2TimCallback &r) {
        if (done)
            done(r);
    });
    m_connection->request(op, args, [reach](const ImAnswer &a) { reach(V2TimCallback{a.code, a.desc}); });
}

void V2TIMManager::initSDK(int sdkAppID, int, const V2TimSDKListener &listener, ImValueDone<bool> done, QObject *context)
{
    if (sdkAppID <= 0) {
        answer(done, context, V2TimValueCallback<bool>{ImCode::invalidParameters, QStringLiteral("invalid application ID"), false});
        return;
    }
    if (!ImConnection::isAllowedUrl(m_connection->url(), AppConfig::instance().isRelease())) {
        Log::d(QStringLiteral("messaging: no usable messaging address in the settings"));
        answer(done, context, V2TimValueCallback<bool>{ImCode::sdkNotInitialised, QStringLiteral("no usable messaging address"), false});
        return;
    }
    m_sdkListener = listener;
    m_initialised = true;
    m_connection->open();
    answer(done, context, V2TimValueCallback<bool>{0, QString(), true});
}

void V2TIMManager::login(const QString &userID, const QString &userSig, ImDone done, QObject *context)
{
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
    m_connection->request(sv("login"), args, [self, reach, userID, userSig](const ImAnswer &a) {
        if (self && a.code == 0) {
            if (self->m_loginUser != userID)
                self->m_created.clear();
            self->m_loginUser = userID;
            self->m_userSig = userSig;
        }
        reach(V2TimCallback{a.code, a.desc});
    }, true);
}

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
    m_connection->request(sv("logout"), {}, [self, reach, user](const ImAnswer &a) {
        const bool out = a.code == 0 || a.code == ImCode::disconnected || a.code == ImCode::notLoggedIn;
        if (self && out && self->m_loginUser == user)
            self->dropSignIn();
        reach(V2TimCallback{out ? 0 : a.code, out ? QString() : a.desc});
    }, true);
}

void V2TIMManager::getLoginStatus(ImValueDone<int> done, QObject *context)
{
    if (m_loginUser.isEmpty()) {
        answer(done, context, V2TimValueCallback<int>{0, QString(), int(V2TIM_STATUS_LOGOUT)});
        return;
    }
    auto reach = TNLifetime::guarded(context, [done](const V2TimValueCallback<int> &r) {
        if (done)
            done(r);
    });
    m_connection->request(sv("getLoginStatus"), {}, [reach](const ImAnswer &a) {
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
    QJsonObject args;
    if (!info.nickName.isNull())
        args.insert(QStringLiteral("nickName"), info.nickName);
    if (!info.faceUrl.isNull())
        args.insert(QStringLiteral("faceUrl"), info.faceUrl);
    if (!info.selfSignature.isNull())
        args.insert(QStringLiteral("selfSignature"), info.selfSignature);
    if (info.changesAllowType)
        args.insert(QStringLiteral("allowType"), info.allowType);
    callPlain(sv("setSelfInfo"), args, std::move(done), context);
}

void V2TIMManager::getUsersInfo(const QStringList &userIDs, ImValueDone<QList<V2TimUserFullInfo>> done, QObject *context)
{
    call(sv("getUsersInfo"), {{QStringLiteral("userIDList"), toArray(userIDs)}}, std::move(done), context,
         [](const QJsonValue &v) { return list<V2TimUserFullInfo>(v, userInfo); });
}

void V2TIMManager::setSelfStatus(const V2TimUserStatus &status, ImDone done, QObject *context)
{
    callPlain(sv("setSelfStatus"), {{QStringLiteral("customStatus"), status.customStatus}}, std::move(done), context);
}

void V2TIMManager::getUserStatus(const QStringList &userIDs, ImValueDone<QList<V2TimUserStatus>> done, QObject *context)
{
    call(sv("getUserStatus"), {{QStringLiteral("userIDList"), toArray(userIDs)}}, std::move(done), context,
         [](const QJsonValue &v) { return list<V2TimUserStatus>(v, userStatus); });
}

void V2TIMManager::joinGroup(const QString &groupID, const QString &, ImDone done, QObject *context)
{
    callPlain(sv("joinGroup"), {{QStringLiteral("groupID"), groupID}}, std::move(done), context);
}

void V2TIMManager::quitGroup(const QString &groupID, ImDone done, QObject *context)
{
    // The service tells the leaver's other connections; this one hears its own quit here.
    QPointer<V2TIMManager> self(this);
    callPlain(sv("quitGroup"), {{QStringLiteral("groupID"), groupID}}, [self, groupID, done](const V2TimCallback &r) {
        if (self && r.code == 0) {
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

void V2TIMManager::addGroupListener(const V2TimGroupListener &listener)
{
    m_groupListeners.append(listener);
}

QString V2TIMManager::newCreationID()
{
    return QStringLiteral("create-%1-%2").arg(quintptr(this), 0, 16).arg(++m_creationCounter);
}

// ---------------------------------------------------------------- connection and events

void V2TIMManager::onConnecting()
{
    if (m_sdkListener.onConnecting)
        m_sdkListener.onConnecting();
}

void V2TIMManager::onConnected()
{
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
    m_connection->hold();
    const QString user = m_loginUser;
    const QJsonObject args{{QStringLiteral("userID"), user}, {QStringLiteral("userSig"), m_userSig}};
    QPointer<V2TIMManager> self(this);
    m_connection->request(sv("login"), args, [self, user](const ImAnswer &a) {
        if (!self)
            return;
        self->m_connection->release();
        if (a.code == 0) {
            self->m_connection->settled();
            if (self->m_sdkListener.onConnectSuccess)
                self->m_sdkListener.onConnectSuccess();
            return;
        }
        if (a.code == ImCode::disconnected || self->m_loginUser != user)
            return; // the next connection tries again
        if (a.code != ImCode::userSigExpired && a.code != ImCode::userSigInvalid) {
            // No answer, or a refusal that says nothing about the signature: try again later.
            self->m_connection->restart();
            return;
        }
        Log::d(QStringLiteral("messaging: signing in again refused (%1)").arg(a.code));
        self->dropSignIn();
        if (self->m_sdkListener.onUserSigExpired)
            self->m_sdkListener.onUserSigExpired();
    }, true);
}

void V2TIMManager::onLost(int code, const QString &reason)
{
    if (m_sdkListener.onConnectFailed)
        m_sdkListener.onConnectFailed(code, reason);
}

void V2TIMManager::onEvent(const QString &name, const QJsonObject &data)
{
    if (name == QLatin1String("kickedOffline") || name == QLatin1String("userSigExpired")) {
        if (m_loginUser.isEmpty())
            return;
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
        const QList<V2TimGroupListener> listeners = m_groupListeners;
        for (const V2TimGroupListener &listener : listeners)
            event(listener);
    };
    auto toFriends = [&](const std::function<void(const V2TimFriendshipListener &)> &event) {
        if (m_friendListener)
            event(*m_friendListener);
    };
    auto infosOf = [](const QStringList &ids) {
        QList<V2TimFriendInfo> out;
        for (const QString &id : ids)
            out.append(V2TimFriendInfo{id, QString(), {}, std::nullopt});
        return out;
    };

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
        const auto statuses = list<V2TimUserStatus>(data.value(QLatin1String("statusList")), userStatus);
        if (m_sdkListener.onUserStatusChanged)
            m_sdkListener.onUserStatusChanged(statuses);
    } else if (name == QLatin1String("memberEnter")) {
        const auto members = list<V2TimGroupMemberInfo>(data.value(QLatin1String("memberList")), member);
        toGroups([&](const V2TimGroupListener &l) { if (l.onMemberEnter) l.onMemberEnter(groupID, members); });
    } else if (name == QLatin1String("memberLeave")) {
        const auto left = member(data.value(QLatin1String("member")).toObject());
        toGroups([&](const V2TimGroupListener &l) { if (l.onMemberLeave) l.onMemberLeave(groupID, left); });
    } else if (name == QLatin1String("memberKicked")) {
        const auto members = list<V2TimGroupMemberInfo>(data.value(QLatin1String("memberList")), member);
        bool self = false;
        for (const V2TimGroupMemberInfo &m : members) {
            self = self || m.userID == m_loginUser;
            toGroups([&](const V2TimGroupListener &l) { if (l.onMemberLeave) l.onMemberLeave(groupID, m); });
        }
        if (self)
            toGroups([&](const V2TimGroupListener &l) { if (l.onQuitFromGroup) l.onQuitFromGroup(groupID); });
    } else if (name == QLatin1String("quitFromGroup") || name == QLatin1String("groupDismissed")) {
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

// ---------------------------------------------------------------- messages

void V2TIMMessageManager::addAdvancedMsgListener(const V2TimAdvancedMsgListener &listener)
{
    m_client->setAdvancedListener(listener);
}

void V2TIMMessageManager::removeAdvancedMsgListener()
{
    m_client->setAdvancedListener(std::nullopt);
}

static void created(V2TIMManager *client, V2TimMessage message, const ImValueDone<V2TimMsgCreateInfoResult> &done,
                    QObject *context)
{
    message.id = client->newCreationID();
    message.status = V2TIM_MSG_STATUS_SENDING;
    message.isSelf = true;
    message.sender = QString();
    client->createdMessages().insert(message.id, message);
    client->answer(done, context, V2TimValueCallback<V2TimMsgCreateInfoResult>{0, QString(), V2TimMsgCreateInfoResult{message.id, message}});
}

void V2TIMMessageManager::createTextMessage(const QString &text, ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context)
{
    if (!m_client->guard(done, context))
        return;
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_TEXT;
    message.textElem = V2TimTextElem{text};
    created(m_client, message, done, context);
}

void V2TIMMessageManager::createTextAtMessage(const QString &text, const QStringList &atUserList,
                                              ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context)
{
    if (!m_client->guard(done, context))
        return;
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_TEXT;
    message.textElem = V2TimTextElem{text};
    message.groupAtUserList = atUserList;
    created(m_client, message, done, context);
}

void V2TIMMessageManager::createCustomMessage(const QString &data, const QString &desc, const QString &extension,
                                              ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context)
{
    if (!m_client->guard(done, context))
        return;
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_CUSTOM;
    message.customElem = V2TimCustomElem{data, desc, extension};
    created(m_client, message, done, context);
}

void V2TIMMessageManager::createImageMessage(const QString &imagePath, ImValueDone<V2TimMsgCreateInfoResult> done,
                                             QObject *context)
{
    if (!m_client->guard(done, context))
        return;
    if (!QFileInfo(imagePath).isFile()) {
        m_client->answer(done, context, V2TimValueCallback<V2TimMsgCreateInfoResult>{ImCode::invalidParameters, QStringLiteral("file not found"), std::nullopt});
        return;
    }
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_IMAGE;
    message.imageElem = V2TimImageElem{imagePath, std::nullopt};
    created(m_client, message, done, context);
}

void V2TIMMessageManager::createVideoMessage(const QString &videoFilePath, const QString &type, int duration,
                                             const QString &snapshotPath, ImValueDone<V2TimMsgCreateInfoResult> done,
                                             QObject *context)
{
    if (!m_client->guard(done, context))
        return;
    if (!QFileInfo(videoFilePath).isFile()) {
        m_client->answer(done, context, V2TimValueCallback<V2TimMsgCreateInfoResult>{ImCode::invalidParameters, QStringLiteral("file not found"), std::nullopt});
        return;
    }
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_VIDEO;
    V2TimVideoElem video;
    video.videoPath = videoFilePath;
    video.videoType = type;
    video.duration = duration;
    video.snapshotPath = snapshotPath;
    video.videoSize = int(QFileInfo(videoFilePath).size());
    message.videoElem = video;
    created(m_client, message, done, context);
}

void V2TIMMessageManager::sendMessage(const QString &id, const QString &receiver, const QString &groupID,
                                      const QString &cloudCustomData, const QString &localCustomData,
                                      const V2TimOfflinePushInfo &, ImValueDone<V2TimMessage> done, QObject *context)
{
    if (!m_client->guard(done, context))
        return;
    auto &createdMessages = m_client->createdMessages();
    if (!createdMessages.contains(id)) {
        m_client->answer(done, context, V2TimValueCallback<V2TimMessage>{ImCode::invalidParameters, QStringLiteral("no message was created with this ID"), std::nullopt});
        return;
    }
    V2TimMessage message = createdMessages.take(id);
    message.cloudCustomData = cloudCustomData;
    message.localCustomData = localCustomData;
    QJsonObject target{{QStringLiteral("cloudCustomData"), cloudCustomData}};
    if (!groupID.isEmpty())
        target.insert(QStringLiteral("groupID"), groupID);
    else
        target.insert(QStringLiteral("receiver"), receiver);
    const bool media = (message.imageElem && !message.imageElem->imageList) || (message.videoElem && message.videoElem->videoUrl.isEmpty());
    if (media)
        m_client->uploadThenSend(message, target, std::move(done), context);
    else
        m_client->sendPrepared(message, target, std::move(done), context);
}

// The answer to a send: the message as the service stored it, or the message marked failed.
void V2TIMManager::sendPrepared(V2TimMessage message, QJsonObject args, ImValueDone<V2TimMessage> done, QObject *context)
{
    const QJsonObject element = elementArgs(message);
    for (auto it = element.begin(); it != element.end(); ++it)
        args.insert(it.key(), it.value());
    auto reach = TNLifetime::guarded(context, [done](const V2TimValueCallback<V2TimMessage> &r) {
        if (done)
            done(r);
    });
    m_connection->request(QStringLiteral("sendMessage"), args, [reach, message](const ImAnswer &a) {
        if (a.code != 0) {
            V2TimMessage failed = message;
            failed.status = V2TIM_MSG_STATUS_SEND_FAIL;
            reach(V2TimValueCallback<V2TimMessage>{a.code, a.desc, failed});
            return;
        }
        V2TimMessage sent = ImWire::message(a.data.toObject());
        sent.id = message.id;
        sent.localCustomData = message.localCustomData;
        if (sent.imageElem && message.imageElem)
            sent.imageElem->path = message.imageElem->path;
        if (sent.videoElem && message.videoElem) {
            sent.videoElem->videoPath = message.videoElem->videoPath;
            sent.videoElem->snapshotPath = message.videoElem->snapshotPath;
        }
        reach(V2TimValueCallback<V2TimMessage>{0, QString(), sent});
    });
}

// Pictures and videos go up to the upload address first; the message then carries their address.
void V2TIMManager::uploadThenSend(V2TimMessage message, const QJsonObject &target, ImValueDone<V2TimMessage> done,
                                  QObject *context)
{
    QPointer<V2TIMManager> self(this);
    auto failed = [self, done, context, message](int code, const QString &desc) mutable {
        if (!self)
            return;
        message.status = V2TIM_MSG_STATUS_SEND_FAIL;
        self->answer(done, context, V2TimValueCallback<V2TimMessage>{code, desc, message});
    };
    QString problem;
    const QUrl url = ImUpload::configuredUrl(&problem);
    if (!url.isValid()) {
        failed(ImCode::invalidParameters, problem);
        return;
    }
    const QString path = message.imageElem ? message.imageElem->path : message.videoElem->videoPath;
    ImUpload::upload(url, m_loginUser, m_userSig, path, this,
                     [self, message, target, done, context, failed, url](int code, const QString &desc, const QJsonObject &data) mutable {
        if (!self)
            return;
        if (code != 0) {
            failed(code, desc);
            return;
        }
        if (message.imageElem) {
            V2TimImage image;
            image.url = ImWire::text(data, "url");
            image.uuid = image.url;
            image.width = int(ImWire::number(data, "width"));
            image.height = int(ImWire::number(data, "height"));
            image.size = int(ImWire::number(data, "size"));
            image.localUrl = message.imageElem->path;
            message.imageElem->imageList = QList<V2TimImage>{image};
            self->sendPrepared(message, target, done, context);
            return;
        }
        message.videoElem->videoUrl = ImWire::text(data, "url");
        message.videoElem->UUID = message.videoElem->videoUrl;
        message.videoElem->videoSize = int(ImWire::number(data, "size"));
        const QString snapshot = message.videoElem->snapshotPath;
        if (snapshot.isEmpty() || !QFileInfo(snapshot).isFile()) {
            self->sendPrepared(message, target, done, context);
            return;
        }
        ImUpload::upload(url, self->m_loginUser, self->m_userSig, snapshot, self,
                         [self, message, target, done, context, failed](int code, const QString &desc, const QJsonObject &data) mutable {
            if (!self)
                return;
            if (code != 0) {
                failed(code, desc);
                return;
            }
            message.videoElem->snapshotUrl = ImWire::text(data, "url");
            message.videoElem->snapshotWidth = int(ImWire::number(data, "width"));
            message.videoElem->snapshotHeight = int(ImWire::number(data, "height"));
            self->sendPrepared(message, target, done, context);
        });
    });
}

void V2TIMMessageManager::getMessageOnlineUrl(const QString &msgID, ImValueDone<V2TimMessage> done, QObject *context)
{
    m_client->call(sv("findMessages"), {{QStringLiteral("msgIDList"), QJsonArray{msgID}}},
                   ImValueDone<QList<V2TimMessage>>([done](const V2TimValueCallback<QList<V2TimMessage>> &r) {
                       if (!done)
                           return;
                       if (r.code != 0)
                           done(V2TimValueCallback<V2TimMessage>{r.code, r.desc, std::nullopt});
                       else if (!r.data || r.data->isEmpty())
                           done(V2TimValueCallback<V2TimMessage>{ImCode::notFound, QStringLiteral("message not found"), std::nullopt});
                       else
                           done(V2TimValueCallback<V2TimMessage>{0, QString(), r.data->first()});
                   }),
                   context, [](const QJsonValue &v) { return messages(v); });
}

void V2TIMMessageManager::getHistoryMessageList(int getType, const QString &userID, const QString &groupID, int count,
                                                const QString &lastMsgID, ImValueDone<QList<V2TimMessage>> done,
                                                QObject *context)
{
    getHistoryMessageListV2(getType, userID, groupID, count, lastMsgID, -1, std::move(done), context);
}

void V2TIMMessageManager::getHistoryMessageListV2(int, const QString &userID, const QString &groupID, int count,
                                                  const QString &lastMsgID, int, ImValueDone<QList<V2TimMessage>> done,
                                                  QObject *context)
{
    if (!m_client->guard(done, context))
        return;
    if (userID.isEmpty() == groupID.isEmpty() || count <= 0) {
        m_client->answer(done, context, V2TimValueCallback<QList<V2TimMessage>>{ImCode::invalidParameters, QStringLiteral("give either a user or a group"), std::nullopt});
        return;
    }
    QJsonObject args{{QStringLiteral("count"), qMin(count, 100)}};
    args.insert(groupID.isEmpty() ? QStringLiteral("userID") : QStringLiteral("groupID"), groupID.isEmpty() ? userID : groupID);
    if (!lastMsgID.isEmpty())
        args.insert(QStringLiteral("lastMsgID"), lastMsgID);
    m_client->call(sv("getHistoryMessageList"), args, std::move(done), context, [](const QJsonValue &v) { return messages(v); });
}

void V2TIMMessageManager::revokeMessage(const QString &msgID, const QString &, ImDone done, QObject *context)
{
    m_client->callPlain(sv("revokeMessage"), {{QStringLiteral("msgID"), msgID}}, std::move(done), context);
}

void V2TIMMessageManager::findMessages(const QStringList &msgIDs, ImValueDone<QList<V2TimMessage>> done, QObject *context)
{
    m_client->call(sv("findMessages"), {{QStringLiteral("msgIDList"), toArray(msgIDs)}}, std::move(done), context,
                   [](const QJsonValue &v) { return messages(v); });
}

void V2TIMMessageManager::searchLocalMessages(const V2TimMessageSearchParam &param,
                                              ImValueDone<V2TimMessageSearchResult> done, QObject *context)
{
    const QJsonObject args{{QStringLiteral("conversationID"), param.conversationID},
                           {QStringLiteral("keywordList"), toArray(param.keywordList)},
                           {QStringLiteral("matchType"), param.keywordListMatchType}};
    m_client->call(sv("searchMessages"), args, std::move(done), context, [](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        V2TimMessageSearchResult result;
        result.totalCount = int(number(o, "totalCount"));
        for (const QJsonValue &item : o.value(QLatin1String("items")).toArray()) {
            const QJsonObject i = item.toObject();
            V2TimMessageSearchResultItem entry;
            entry.conversationID = text(i, "conversationID");
            entry.messageCount = int(number(i, "messageCount"));
            entry.messageList = messages(i.value(QLatin1String("messageList")));
            result.messageSearchResultItems.append(entry);
        }
        return result;
    });
}

void V2TIMMessageManager::markC2CMessageAsRead(const QString &userID, ImDone done, QObject *context)
{
    m_client->callPlain(sv("markC2CMessageAsRead"), {{QStringLiteral("userID"), userID}}, std::move(done), context);
}

void V2TIMMessageManager::markGroupMessageAsRead(const QString &groupID, ImDone done, QObject *context)
{
    m_client->callPlain(sv("markGroupMessageAsRead"), {{QStringLiteral("groupID"), groupID}}, std::move(done), context);
}

void V2TIMMessageManager::clearC2CHistoryMessage(const QString &userID, ImDone done, QObject *context)
{
    m_client->callPlain(sv("clearC2CHistoryMessage"), {{QStringLiteral("userID"), userID}}, std::move(done), context);
}

void V2TIMMessageManager::setC2CReceiveMessageOpt(const QStringList &userIDs, int opt, ImDone done, QObject *context)
{
    m_client->callPlain(sv("setC2CReceiveMessageOpt"), {{QStringLiteral("userIDList"), toArray(userIDs)}, {QStringLiteral("opt"), opt}},
                        std::move(done), context);
}

void V2TIMMessageManager::getC2CReceiveMessageOpt(const QStringList &userIDs, ImValueDone<QList<QPair<QString, int>>> done,
                                                  QObject *context)
{
    m_client->call(sv("getC2CReceiveMessageOpt"), {{QStringLiteral("userIDList"), toArray(userIDs)}}, std::move(done), context,
                   [](const QJsonValue &v) {
                       QList<QPair<QString, int>> out;
                       for (const QJsonValue &item : v.toArray())
                           out.append({text(item.toObject(), "userID"), int(number(item.toObject(), "opt"))});
                       return out;
                   });
}

// ---------------------------------------------------------------- friendship

void V2TIMFriendshipManager::setFriendListener(const V2TimFriendshipListener &listener)
{
    m_client->setFriendshipListener(listener);
}

void V2TIMFriendshipManager::addFriend(const QString &userID, const QString &, const QString &, const QString &addWording,
                                       const QString &, int addType, ImValueDone<V2TimFriendOperationResult> done,
                                       QObject *context)
{
    const QJsonObject args{{QStringLiteral("userID"), userID}, {QStringLiteral("addWording"), addWording},
                           {QStringLiteral("addType"), addType}};
    m_client->call(sv("addFriend"), args, std::move(done), context, [](const QJsonValue &v) { return operationResult(v.toObject()); });
}

void V2TIMFriendshipManager::getFriendList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context)
{
    m_client->call(sv("getFriendList"), {}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimFriendInfo>(v, friendInfo); });
}

void V2TIMFriendshipManager::checkFriend(const QStringList &userIDList, int checkType,
                                         ImValueDone<QList<V2TimFriendCheckResult>> done, QObject *context)
{
    m_client->call(sv("checkFriend"), {{QStringLiteral("userIDList"), toArray(userIDList)}, {QStringLiteral("checkType"), checkType}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimFriendCheckResult>(v, checkResult); });
}

void V2TIMFriendshipManager::deleteFromFriendList(const QStringList &userIDList, int deleteType,
                                                  ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context)
{
    m_client->call(sv("deleteFromFriendList"), {{QStringLiteral("userIDList"), toArray(userIDList)}, {QStringLiteral("deleteType"), deleteType}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimFriendOperationResult>(v, operationResult); });
}

void V2TIMFriendshipManager::getFriendApplicationList(ImValueDone<V2TimFriendApplicationResult> done, QObject *context)
{
    m_client->call(sv("getFriendApplicationList"), {}, std::move(done), context, [](const QJsonValue &v) {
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
    return [done](const V2TimValueCallback<V2TimFriendOperationResult> &r) {
        if (!done)
            return;
        if (r.code == 0 && r.data && r.data->resultCode != 0)
            done(V2TimValueCallback<V2TimFriendOperationResult>{r.data->resultCode, r.data->resultInfo, r.data});
        else
            done(r);
    };
}

void V2TIMFriendshipManager::acceptFriendApplication(int responseType, int, const QString &userID,
                                                     ImValueDone<V2TimFriendOperationResult> done, QObject *context)
{
    m_client->call(sv("acceptFriendApplication"), {{QStringLiteral("userID"), userID}, {QStringLiteral("responseType"), responseType}},
                   passResultCode(std::move(done)), context, [](const QJsonValue &v) { return operationResult(v.toObject()); });
}

void V2TIMFriendshipManager::refuseFriendApplication(int, const QString &userID, ImValueDone<V2TimFriendOperationResult> done,
                                                     QObject *context)
{
    m_client->call(sv("refuseFriendApplication"), {{QStringLiteral("userID"), userID}}, passResultCode(std::move(done)), context,
                   [](const QJsonValue &v) { return operationResult(v.toObject()); });
}

void V2TIMFriendshipManager::getBlackList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context)
{
    m_client->call(sv("getBlackList"), {}, std::move(done), context, [](const QJsonValue &v) { return list<V2TimFriendInfo>(v, friendInfo); });
}

void V2TIMFriendshipManager::addToBlackList(const QStringList &userIDList, ImValueDone<QList<V2TimFriendOperationResult>> done,
                                            QObject *context)
{
    m_client->call(sv("addToBlackList"), {{QStringLiteral("userIDList"), toArray(userIDList)}}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimFriendOperationResult>(v, operationResult); });
}

void V2TIMFriendshipManager::deleteFromBlackList(const QStringList &userIDList,
                                                 ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context)
{
    m_client->call(sv("deleteFromBlackList"), {{QStringLiteral("userIDList"), toArray(userIDList)}}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimFriendOperationResult>(v, operationResult); });
}

// ---------------------------------------------------------------- groups

void V2TIMGroupManager::createGroup(const V2TimGroupInfo &info, const QList<V2TimGroupMemberFullInfo> &members,
                                    ImValueDone<QString> done, QObject *context)
{
    QJsonArray memberList;
    for (const V2TimGroupMemberFullInfo &m : members)
        memberList.append(QJsonObject{{QStringLiteral("userID"), m.userID}, {QStringLiteral("role"), m.role}});
    QJsonObject args{{QStringLiteral("groupType"), info.groupType.isEmpty() ? QStringLiteral("Work") : info.groupType},
                     {QStringLiteral("groupName"), info.groupName},
                     {QStringLiteral("introduction"), info.introduction},
                     {QStringLiteral("notification"), info.notification},
                     {QStringLiteral("memberList"), memberList}};
    if (!info.faceUrl.isEmpty())
        args.insert(QStringLiteral("faceUrl"), info.faceUrl);
    if (!info.groupID.isEmpty())
        args.insert(QStringLiteral("groupID"), info.groupID);
    m_client->call(sv("createGroup"), args, std::move(done), context, [](const QJsonValue &v) { return v.toString(); });
}

void V2TIMGroupManager::getGroupsInfo(const QStringList &groupIDs, ImValueDone<QList<V2TimGroupInfoResult>> done,
                                      QObject *context)
{
    m_client->call(sv("getGroupsInfo"), {{QStringLiteral("groupIDList"), toArray(groupIDs)}}, std::move(done), context,
                   [](const QJsonValue &v) {
                       QList<V2TimGroupInfoResult> out;
                       for (const QJsonValue &item : v.toArray()) {
                           const QJsonObject o = item.toObject();
                           V2TimGroupInfoResult r{int(number(o, "resultCode")), text(o, "resultMessage"), std::nullopt};
                           if (o.value(QLatin1String("groupInfo")).isObject())
                               r.groupInfo = groupInfo(o.value(QLatin1String("groupInfo")).toObject());
                           out.append(r);
                       }
                       return out;
                   });
}

void V2TIMGroupManager::setGroupInfo(const V2TimGroupInfo &info, ImDone done, QObject *context)
{
    // Only what the record sets goes out: texts that are not null, the mute flag when asked.
    QJsonObject args{{QStringLiteral("groupID"), info.groupID}};
    if (info.changesAllMuted)
        args.insert(QStringLiteral("isAllMuted"), info.isAllMuted);
    auto put = [&](const char *key, const QString &value) {
        if (!value.isNull())
            args.insert(QLatin1String(key), value);
    };
    put("groupName", info.groupName);
    put("introduction", info.introduction);
    put("notification", info.notification);
    put("faceUrl", info.faceUrl);
    if (!info.customInfo.isEmpty())
        args.insert(QStringLiteral("customInfo"), fromMap(info.customInfo));
    m_client->callPlain(sv("setGroupInfo"), args, std::move(done), context);
}

void V2TIMGroupManager::setGroupAttributes(const QString &groupID, const QMap<QString, QString> &attributes, ImDone done,
                                           QObject *context)
{
    m_client->callPlain(sv("setGroupAttributes"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("attributes"), fromMap(attributes)}},
                        std::move(done), context);
}

void V2TIMGroupManager::getGroupAttributes(const QString &groupID, ImValueDone<QMap<QString, QString>> done, QObject *context)
{
    m_client->call(sv("getGroupAttributes"), {{QStringLiteral("groupID"), groupID}}, std::move(done), context,
                   [](const QJsonValue &v) { return textMap(v); });
}

void V2TIMGroupManager::getGroupMemberList(const QString &groupID, int filter, const QString &nextSeq, int count,
                                           ImValueDone<V2TimGroupMemberInfoResult> done, QObject *context)
{
    const QJsonObject args{{QStringLiteral("groupID"), groupID}, {QStringLiteral("filter"), filter},
                           {QStringLiteral("nextSeq"), nextSeq.isEmpty() ? QStringLiteral("0") : nextSeq},
                           {QStringLiteral("count"), count > 0 ? qMin(count, 100) : 100}};
    m_client->call(sv("getGroupMemberList"), args, std::move(done), context, [](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        V2TimGroupMemberInfoResult r;
        r.nextSeq = text(o, "nextSeq");
        if (r.nextSeq.isEmpty())
            r.nextSeq = QStringLiteral("0");
        r.memberInfoList = list<V2TimGroupMemberFullInfo>(o.value(QLatin1String("memberInfoList")), memberFull);
        return r;
    });
}

void V2TIMGroupManager::getGroupMembersInfo(const QString &groupID, const QStringList &memberList,
                                            ImValueDone<QList<V2TimGroupMemberFullInfo>> done, QObject *context)
{
    m_client->call(sv("getGroupMembersInfo"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("memberList"), toArray(memberList)}},
                   std::move(done), context, [](const QJsonValue &v) { return list<V2TimGroupMemberFullInfo>(v, memberFull); });
}

void V2TIMGroupManager::setGroupMemberInfo(const QString &groupID, const V2TimGroupMemberFullInfo &info, ImDone done,
                                           QObject *context)
{
    QJsonObject args{{QStringLiteral("groupID"), groupID}, {QStringLiteral("userID"), info.userID},
                     {QStringLiteral("nameCard"), info.nameCard}};
    if (!info.customInfo.isEmpty())
        args.insert(QStringLiteral("customInfo"), fromMap(info.customInfo));
    m_client->callPlain(sv("setGroupMemberInfo"), args, std::move(done), context);
}

void V2TIMGroupManager::muteGroupMember(const QString &groupID, const QString &userID, int seconds, ImDone done,
                                        QObject *context)
{
    m_client->callPlain(sv("muteGroupMember"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("userID"), userID}, {QStringLiteral("seconds"), seconds}},
                        std::move(done), context);
}

void V2TIMGroupManager::getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context)
{
    m_client->call(sv("getJoinedCommunityList"), {}, std::move(done), context,
                   [](const QJsonValue &v) { return list<V2TimGroupInfo>(v, groupInfo); });
}

void V2TIMGroupManager::createTopicInCommunity(const QString &groupID, const V2TimTopicInfo &topicInfo,
                                               ImValueDone<QString> done, QObject *context)
{
    m_client->call(sv("createTopicInCommunity"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("topicInfo"), topicArgs(topicInfo, false)}},
                   std::move(done), context, [](const QJsonValue &v) { return v.toString(); });
}

void V2TIMGroupManager::deleteTopicFromCommunity(const QString &groupID, const QStringList &topicIDs,
                                                 ImValueDone<QList<V2TimTopicOperationResult>> done, QObject *context)
{
    m_client->call(sv("deleteTopicFromCommunity"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("topicIDList"), toArray(topicIDs)}},
                   std::move(done), context, [](const QJsonValue &v) {
                       QList<V2TimTopicOperationResult> out;
                       for (const QJsonValue &item : v.toArray()) {
                           const QJsonObject o = item.toObject();
                           out.append(V2TimTopicOperationResult{int(number(o, "errorCode")), text(o, "errorMessage"), text(o, "topicID")});
                       }
                       return out;
                   });
}

void V2TIMGroupManager::setTopicInfo(const V2TimTopicInfo &topicInfo, ImDone done, QObject *context)
{
    m_client->callPlain(sv("setTopicInfo"), {{QStringLiteral("topicInfo"), topicArgs(topicInfo, true)}}, std::move(done), context);
}

void V2TIMGroupManager::getTopicInfoList(const QString &groupID, const QStringList &topicIDs,
                                         ImValueDone<QList<V2TimTopicInfoResult>> done, QObject *context)
{
    m_client->call(sv("getTopicInfoList"), {{QStringLiteral("groupID"), groupID}, {QStringLiteral("topicIDList"), toArray(topicIDs)}},
                   std::move(done), context, [](const QJsonValue &v) {
                       QList<V2TimTopicInfoResult> out;
                       for (const QJsonValue &item : v.toArray()) {
                           const QJsonObject o = item.toObject();
                           V2TimTopicInfoResult r{int(number(o, "errorCode")), text(o, "errorMessage"), std::nullopt};
                           if (o.value(QLatin1String("topicInfo")).isObject())
                               r.topicInfo = topicInfo(o.value(QLatin1String("topicInfo")).toObject());
                           out.append(r);
                       }
                       return out;
                   });
}

void V2TIMCommunityManager::getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context)
{
    m_client->getGroupManager()->getJoinedCommunityList(std::move(done), context);
}

// ---------------------------------------------------------------- conversations

void V2TIMConversationManager::getConversationList(const QString &nextSeq, int count,
                                                   ImValueDone<V2TimConversationResult> done, QObject *context)
{
    // The service answers the whole list; the page is cut here.
    const int start = qMax(0, nextSeq.toInt());
    m_client->call(sv("getConversationList"), {}, std::move(done), context, [start, count](const QJsonValue &v) {
        const QList<V2TimConversation> all = list<V2TimConversation>(v.toObject().value(QLatin1String("conversationList")), conversation);
        V2TimConversationResult result;
        result.conversationList = all.mid(start, count);
        result.isFinished = start + count >= all.size();
        result.nextSeq = result.isFinished ? QStringLiteral("0") : QString::number(start + count);
        return result;
    });
}

void V2TIMConversationManager::deleteConversation(const QString &conversationID, ImDone done, QObject *context)
{
    m_client->callPlain(sv("deleteConversation"), {{QStringLiteral("conversationID"), conversationID}}, std::move(done), context);
}

void V2TIMConversationManager::pinConversation(const QString &conversationID, bool isPinned, ImDone done, QObject *context)
{
    m_client->callPlain(sv("pinConversation"), {{QStringLiteral("conversationID"), conversationID}, {QStringLiteral("isPinned"), isPinned}},
                        std::move(done), context);
}
