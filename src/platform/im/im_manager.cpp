#include "im_manager.h"

#include <QFileInfo>

namespace {
QString opName(const char *name)
{
    return QString::fromLatin1(name);
}
}

// ---------------------------------------------------------------- client

V2TIMManager *V2TIMManager::instance()
{
    static V2TIMManager *client = new V2TIMManager(ImCloud::shared());
    return client;
}

V2TIMManager::V2TIMManager(ImCloud *cloud, QObject *parent) : QObject(parent), m_cloud(cloud)
{
    if (m_cloud)
        m_cloud->attach(this);
}

V2TIMManager::~V2TIMManager()
{
    if (m_cloud)
        m_cloud->detach(this);
}

bool V2TIMManager::precheck(const QString &operation, bool needLogin, V2TimCallback *failure)
{
    if (!m_cloud) {
        *failure = {ImCode::sdkNotInitialised, QStringLiteral("no cloud")};
        return false;
    }
    if (auto injected = m_cloud->enter(operation)) {
        *failure = *injected;
        return false;
    }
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

bool V2TIMManager::guardPlain(const QString &operation, const ImDone &done, QObject *context, bool needLogin)
{
    V2TimCallback failure;
    if (!precheck(operation, needLogin, &failure)) {
        answerPlain(done, context, failure);
        return false;
    }
    return true;
}

void V2TIMManager::answerPlain(const ImDone &done, QObject *context, V2TimCallback result)
{
    answerLater(done, context, result);
}

void V2TIMManager::initSDK(int sdkAppID, int, const V2TimSDKListener &listener, ImValueDone<bool> done, QObject *context)
{
    if (!guard(opName("initSDK"), done, context, false))
        return;
    if (sdkAppID <= 0) {
        answer(done, context, V2TimValueCallback<bool>{ImCode::invalidParameters, QStringLiteral("invalid application ID"), false});
        return;
    }
    m_sdkListener = listener;
    m_initialised = true;
    answerOk(done, context, true);
}

void V2TIMManager::login(const QString &userID, const QString &userSig, ImDone done, QObject *context)
{
    if (!guardPlain(opName("login"), done, context, false))
        return;
    if (!m_initialised) {
        answerPlain(done, context, {ImCode::sdkNotInitialised, QStringLiteral("sdk not initialised")});
        return;
    }
    QString desc;
    const int code = m_cloud->checkSignIn(userID, userSig, &desc);
    if (code != 0) {
        answerPlain(done, context, {code, desc});
        return;
    }
    if (!m_cloud->hasUser(userID)) {
        V2TimUserFullInfo info;
        info.userID = userID;
        m_cloud->addUser(info);
    }
    m_loginUser = userID;
    m_userSig = userSig;
    answerPlain(done, context, {});
}

void V2TIMManager::dropSignIn()
{
    m_loginUser.clear();
    m_userSig.clear();
    m_created.clear();
}

void V2TIMManager::logout(ImDone done, QObject *context)
{
    if (!guardPlain(opName("logout"), done, context, false))
        return;
    dropSignIn();
    answerPlain(done, context, {});
}

void V2TIMManager::getLoginStatus(ImValueDone<int> done, QObject *context)
{
    if (!guard(opName("getLoginStatus"), done, context, false))
        return;
    answerOk(done, context, int(m_loginUser.isEmpty() ? V2TIM_STATUS_LOGOUT : V2TIM_STATUS_LOGINED));
}

void V2TIMManager::setSelfInfo(const V2TimUserFullInfo &info, ImDone done, QObject *context)
{
    if (!guardPlain(opName("setSelfInfo"), done, context))
        return;
    m_cloud->setSelfInfo(m_loginUser, info);
    answerPlain(done, context, {});
}

void V2TIMManager::getUsersInfo(const QStringList &userIDs, ImValueDone<QList<V2TimUserFullInfo>> done, QObject *context)
{
    if (!guard(opName("getUsersInfo"), done, context))
        return;
    QList<V2TimUserFullInfo> out;
    for (const QString &id : userIDs) {
        if (m_cloud->hasUser(id))
            out.append(m_cloud->user(id));
    }
    answerOk(done, context, out);
}

void V2TIMManager::setSelfStatus(const V2TimUserStatus &status, ImDone done, QObject *context)
{
    if (!guardPlain(opName("setSelfStatus"), done, context))
        return;
    m_cloud->setCustomStatus(m_loginUser, status.customStatus);
    answerPlain(done, context, {});
}

void V2TIMManager::getUserStatus(const QStringList &userIDs, ImValueDone<QList<V2TimUserStatus>> done, QObject *context)
{
    if (!guard(opName("getUserStatus"), done, context))
        return;
    QList<V2TimUserStatus> out;
    for (const QString &id : userIDs)
        out.append(m_cloud->statusOf(id));
    answerOk(done, context, out);
}

void V2TIMManager::joinGroup(const QString &groupID, const QString &, ImDone done, QObject *context)
{
    if (!guardPlain(opName("joinGroup"), done, context))
        return;
    answerPlain(done, context, m_cloud->joinGroup(m_loginUser, groupID));
}

void V2TIMManager::quitGroup(const QString &groupID, ImDone done, QObject *context)
{
    if (!guardPlain(opName("quitGroup"), done, context))
        return;
    answerPlain(done, context, m_cloud->quitGroup(m_loginUser, groupID));
}

void V2TIMManager::addGroupListener(const V2TimGroupListener &listener)
{
    m_groupListeners.append(listener);
}

QString V2TIMManager::newCreationID()
{
    return QStringLiteral("create-%1-%2").arg(quintptr(this), 0, 16).arg(++m_creationCounter);
}

// Events reach the listeners on a later turn, and only while the client is still signed in as the
// user they were meant for.
void V2TIMManager::postNewMessage(const V2TimMessage &message)
{
    const QString user = m_loginUser;
    QTimer::singleShot(0, this, [this, user, message] {
        if (m_loginUser != user || !m_msgListener || !m_msgListener->onRecvNewMessage)
            return;
        m_msgListener->onRecvNewMessage(message);
    });
}

void V2TIMManager::postRevoked(const QString &msgID)
{
    const QString user = m_loginUser;
    QTimer::singleShot(0, this, [this, user, msgID] {
        if (m_loginUser != user || !m_msgListener || !m_msgListener->onRecvMessageRevoked)
            return;
        m_msgListener->onRecvMessageRevoked(msgID);
    });
}

void V2TIMManager::postKicked()
{
    dropSignIn();
    QTimer::singleShot(0, this, [this] {
        if (m_sdkListener.onKickedOffline)
            m_sdkListener.onKickedOffline();
    });
}

void V2TIMManager::postUserSigExpired()
{
    dropSignIn();
    QTimer::singleShot(0, this, [this] {
        if (m_sdkListener.onUserSigExpired)
            m_sdkListener.onUserSigExpired();
    });
}

void V2TIMManager::postFriendshipEvent(std::function<void(const V2TimFriendshipListener &)> event)
{
    const QString user = m_loginUser;
    QTimer::singleShot(0, this, [this, user, event] {
        if (m_loginUser != user || !m_friendListener)
            return;
        event(*m_friendListener);
    });
}

void V2TIMManager::postGroupEvent(std::function<void(const V2TimGroupListener &)> event)
{
    const QString user = m_loginUser;
    QTimer::singleShot(0, this, [this, user, event] {
        if (m_loginUser != user)
            return;
        const QList<V2TimGroupListener> listeners = m_groupListeners;
        for (const V2TimGroupListener &listener : listeners)
            event(listener);
    });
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
    client->createdMessages().insert(message.id, message);
    client->cloud()->recordCreate(client->getLoginUser(), message);
    client->answerOk(done, context, V2TimMsgCreateInfoResult{message.id, message});
}

void V2TIMMessageManager::createTextMessage(const QString &text, ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context)
{
    if (!m_client->guard(opName("createTextMessage"), done, context))
        return;
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_TEXT;
    message.textElem = V2TimTextElem{text};
    created(m_client, message, done, context);
}

void V2TIMMessageManager::createTextAtMessage(const QString &text, const QStringList &atUserList,
                                              ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context)
{
    if (!m_client->guard(opName("createTextAtMessage"), done, context))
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
    if (!m_client->guard(opName("createCustomMessage"), done, context))
        return;
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_CUSTOM;
    message.customElem = V2TimCustomElem{data, desc, extension};
    created(m_client, message, done, context);
}

void V2TIMMessageManager::createImageMessage(const QString &imagePath, ImValueDone<V2TimMsgCreateInfoResult> done,
                                             QObject *context)
{
    if (!m_client->guard(opName("createImageMessage"), done, context))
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
    if (!m_client->guard(opName("createVideoMessage"), done, context))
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
    if (!m_client->guard(opName("sendMessage"), done, context))
        return;
    auto &createdMessages = m_client->createdMessages();
    if (!createdMessages.contains(id)) {
        m_client->answer(done, context, V2TimValueCallback<V2TimMessage>{ImCode::invalidParameters, QStringLiteral("no message was created with this ID"), std::nullopt});
        return;
    }
    V2TimMessage message = createdMessages.take(id);
    message.cloudCustomData = cloudCustomData;
    message.localCustomData = localCustomData;
    auto result = m_client->cloud()->send(m_client->getLoginUser(), message, receiver, groupID, m_client);
    if (result.code != 0 && !result.data) {
        message.status = V2TIM_MSG_STATUS_SEND_FAIL;
        result.data = message;
    }
    m_client->answer(done, context, result);
}

void V2TIMMessageManager::getMessageOnlineUrl(const QString &msgID, ImValueDone<V2TimMessage> done, QObject *context)
{
    if (!m_client->guard(opName("getMessageOnlineUrl"), done, context))
        return;
    const auto message = m_client->cloud()->findMessage(msgID, m_client->getLoginUser());
    if (!message) {
        m_client->answer(done, context, V2TimValueCallback<V2TimMessage>{ImCode::notFound, QStringLiteral("message not found"), std::nullopt});
        return;
    }
    m_client->answerOk(done, context, *message);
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
    if (!m_client->guard(opName("getHistoryMessageList"), done, context))
        return;
    if (userID.isEmpty() == groupID.isEmpty() || count <= 0) {
        m_client->answer(done, context, V2TimValueCallback<QList<V2TimMessage>>{ImCode::invalidParameters, QStringLiteral("give either a user or a group"), std::nullopt});
        return;
    }
    const QString conversation = groupID.isEmpty() ? QStringLiteral("c2c_") + userID : QStringLiteral("group_") + groupID;
    m_client->answerOk(done, context, m_client->cloud()->historyPage(m_client->getLoginUser(), conversation, count, lastMsgID));
}

void V2TIMMessageManager::revokeMessage(const QString &msgID, const QString &, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("revokeMessage"), done, context))
        return;
    m_client->answerPlain(done, context, m_client->cloud()->revoke(m_client->getLoginUser(), msgID));
}

void V2TIMMessageManager::findMessages(const QStringList &msgIDs, ImValueDone<QList<V2TimMessage>> done, QObject *context)
{
    if (!m_client->guard(opName("findMessages"), done, context))
        return;
    QList<V2TimMessage> out;
    for (const QString &id : msgIDs) {
        if (auto message = m_client->cloud()->findMessage(id, m_client->getLoginUser()))
            out.append(*message);
    }
    m_client->answerOk(done, context, out);
}

void V2TIMMessageManager::searchLocalMessages(const V2TimMessageSearchParam &param,
                                              ImValueDone<V2TimMessageSearchResult> done, QObject *context)
{
    if (!m_client->guard(opName("searchLocalMessages"), done, context))
        return;
    V2TimMessageSearchResult result;
    V2TimMessageSearchResultItem item;
    item.conversationID = param.conversationID;
    for (const V2TimMessage &message : m_client->cloud()->history(m_client->getLoginUser(), param.conversationID)) {
        QString text;
        if (message.textElem)
            text = message.textElem->text;
        else if (message.customElem)
            text = message.customElem->data;
        if (text.isEmpty() || param.keywordList.isEmpty())
            continue;
        int hits = 0;
        for (const QString &keyword : param.keywordList)
            hits += text.contains(keyword, Qt::CaseInsensitive) ? 1 : 0;
        const bool match = param.keywordListMatchType == 1 ? hits == param.keywordList.size() : hits > 0;
        if (match)
            item.messageList.prepend(message);
    }
    item.messageCount = int(item.messageList.size());
    result.totalCount = item.messageCount;
    if (item.messageCount > 0)
        result.messageSearchResultItems.append(item);
    m_client->answerOk(done, context, result);
}

void V2TIMMessageManager::markC2CMessageAsRead(const QString &userID, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("markC2CMessageAsRead"), done, context))
        return;
    m_client->cloud()->markRead(m_client->getLoginUser(), QStringLiteral("c2c_") + userID);
    m_client->answerPlain(done, context, {});
}

void V2TIMMessageManager::markGroupMessageAsRead(const QString &groupID, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("markGroupMessageAsRead"), done, context))
        return;
    m_client->cloud()->markRead(m_client->getLoginUser(), QStringLiteral("group_") + groupID);
    m_client->answerPlain(done, context, {});
}

void V2TIMMessageManager::clearC2CHistoryMessage(const QString &userID, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("clearC2CHistoryMessage"), done, context))
        return;
    m_client->answerPlain(done, context, m_client->cloud()->clearHistory(m_client->getLoginUser(), QStringLiteral("c2c_") + userID));
}

void V2TIMMessageManager::setC2CReceiveMessageOpt(const QStringList &userIDs, int opt, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("setC2CReceiveMessageOpt"), done, context))
        return;
    for (const QString &id : userIDs)
        m_client->cloud()->setC2CReceiveOpt(m_client->getLoginUser(), id, opt);
    m_client->answerPlain(done, context, {});
}

void V2TIMMessageManager::getC2CReceiveMessageOpt(const QStringList &userIDs, ImValueDone<QList<QPair<QString, int>>> done,
                                                  QObject *context)
{
    if (!m_client->guard(opName("getC2CReceiveMessageOpt"), done, context))
        return;
    QList<QPair<QString, int>> out;
    for (const QString &id : userIDs)
        out.append({id, m_client->cloud()->c2cReceiveOpt(m_client->getLoginUser(), id)});
    m_client->answerOk(done, context, out);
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
    if (!m_client->guard(opName("addFriend"), done, context))
        return;
    const V2TimFriendOperationResult result = m_client->cloud()->addFriend(m_client->getLoginUser(), userID, addWording, addType);
    m_client->answer(done, context, V2TimValueCallback<V2TimFriendOperationResult>{0, QString(), result});
}

void V2TIMFriendshipManager::getFriendList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context)
{
    if (!m_client->guard(opName("getFriendList"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->friendList(m_client->getLoginUser()));
}

void V2TIMFriendshipManager::checkFriend(const QStringList &userIDList, int checkType,
                                         ImValueDone<QList<V2TimFriendCheckResult>> done, QObject *context)
{
    if (!m_client->guard(opName("checkFriend"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->checkFriend(m_client->getLoginUser(), userIDList, checkType));
}

void V2TIMFriendshipManager::deleteFromFriendList(const QStringList &userIDList, int deleteType,
                                                  ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context)
{
    if (!m_client->guard(opName("deleteFromFriendList"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->deleteFriends(m_client->getLoginUser(), userIDList, deleteType));
}

void V2TIMFriendshipManager::getFriendApplicationList(ImValueDone<V2TimFriendApplicationResult> done, QObject *context)
{
    if (!m_client->guard(opName("getFriendApplicationList"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->applications(m_client->getLoginUser()));
}

void V2TIMFriendshipManager::acceptFriendApplication(int responseType, int, const QString &userID,
                                                     ImValueDone<V2TimFriendOperationResult> done, QObject *context)
{
    if (!m_client->guard(opName("acceptFriendApplication"), done, context))
        return;
    const auto result = m_client->cloud()->acceptApplication(m_client->getLoginUser(), userID, responseType);
    m_client->answer(done, context, V2TimValueCallback<V2TimFriendOperationResult>{result.resultCode, result.resultInfo, result});
}

void V2TIMFriendshipManager::refuseFriendApplication(int, const QString &userID, ImValueDone<V2TimFriendOperationResult> done,
                                                     QObject *context)
{
    if (!m_client->guard(opName("refuseFriendApplication"), done, context))
        return;
    const auto result = m_client->cloud()->refuseApplication(m_client->getLoginUser(), userID);
    m_client->answer(done, context, V2TimValueCallback<V2TimFriendOperationResult>{result.resultCode, result.resultInfo, result});
}

void V2TIMFriendshipManager::getBlackList(ImValueDone<QList<V2TimFriendInfo>> done, QObject *context)
{
    if (!m_client->guard(opName("getBlackList"), done, context))
        return;
    QList<V2TimFriendInfo> out;
    for (const QString &id : m_client->cloud()->blackList(m_client->getLoginUser())) {
        V2TimFriendInfo info;
        info.userID = id;
        if (m_client->cloud()->hasUser(id))
            info.userProfile = m_client->cloud()->user(id);
        out.append(info);
    }
    m_client->answerOk(done, context, out);
}

void V2TIMFriendshipManager::addToBlackList(const QStringList &userIDList, ImValueDone<QList<V2TimFriendOperationResult>> done,
                                            QObject *context)
{
    if (!m_client->guard(opName("addToBlackList"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->addToBlackList(m_client->getLoginUser(), userIDList));
}

void V2TIMFriendshipManager::deleteFromBlackList(const QStringList &userIDList,
                                                 ImValueDone<QList<V2TimFriendOperationResult>> done, QObject *context)
{
    if (!m_client->guard(opName("deleteFromBlackList"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->deleteFromBlackList(m_client->getLoginUser(), userIDList));
}

// ---------------------------------------------------------------- groups

void V2TIMGroupManager::createGroup(const V2TimGroupInfo &info, const QList<V2TimGroupMemberFullInfo> &members,
                                    ImValueDone<QString> done, QObject *context)
{
    if (!m_client->guard(opName("createGroup"), done, context))
        return;
    if (!info.groupID.isEmpty() && m_client->cloud()->hasGroup(info.groupID)) {
        m_client->answer(done, context, V2TimValueCallback<QString>{10021, QStringLiteral("group ID in use"), std::nullopt});
        return;
    }
    // A member listed as owner owns the group; the creator then joins as an administrator.
    QString owner = m_client->getLoginUser();
    for (const V2TimGroupMemberFullInfo &member : members) {
        if (member.role == V2TIM_GROUP_MEMBER_ROLE_OWNER)
            owner = member.userID;
    }
    const QString id = m_client->cloud()->createGroupDirect(info, owner);
    for (const V2TimGroupMemberFullInfo &member : members) {
        const int role = member.role == V2TIM_GROUP_MEMBER_ROLE_ADMIN ? member.role : V2TIM_GROUP_MEMBER_ROLE_MEMBER;
        m_client->cloud()->addMember(id, member.userID, role);
    }
    m_client->cloud()->addMember(id, m_client->getLoginUser(), V2TIM_GROUP_MEMBER_ROLE_ADMIN);
    m_client->answerOk(done, context, id);
}

void V2TIMGroupManager::getGroupsInfo(const QStringList &groupIDs, ImValueDone<QList<V2TimGroupInfoResult>> done,
                                      QObject *context)
{
    if (!m_client->guard(opName("getGroupsInfo"), done, context))
        return;
    QList<V2TimGroupInfoResult> out;
    for (const QString &id : groupIDs) {
        if (const ImCloud::Group *g = m_client->cloud()->group(id))
            out.append({0, QString(), m_client->cloud()->groupInfoFor(m_client->getLoginUser(), *g)});
        else
            out.append({ImCode::notFound, QStringLiteral("group not found"), std::nullopt});
    }
    m_client->answerOk(done, context, out);
}

void V2TIMGroupManager::setGroupInfo(const V2TimGroupInfo &info, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("setGroupInfo"), done, context))
        return;
    m_client->answerPlain(done, context, m_client->cloud()->setGroupInfo(m_client->getLoginUser(), info));
}

void V2TIMGroupManager::setGroupAttributes(const QString &groupID, const QMap<QString, QString> &attributes, ImDone done,
                                           QObject *context)
{
    if (!m_client->guardPlain(opName("setGroupAttributes"), done, context))
        return;
    m_client->answerPlain(done, context, m_client->cloud()->setGroupAttributes(m_client->getLoginUser(), groupID, attributes));
}

void V2TIMGroupManager::getGroupAttributes(const QString &groupID, ImValueDone<QMap<QString, QString>> done, QObject *context)
{
    if (!m_client->guard(opName("getGroupAttributes"), done, context))
        return;
    const ImCloud::Group *g = m_client->cloud()->group(groupID);
    if (!g) {
        m_client->answer(done, context, V2TimValueCallback<QMap<QString, QString>>{ImCode::notFound, QStringLiteral("group not found"), std::nullopt});
        return;
    }
    m_client->answerOk(done, context, g->attributes);
}

void V2TIMGroupManager::getGroupMemberList(const QString &groupID, int filter, const QString &nextSeq, int count,
                                           ImValueDone<V2TimGroupMemberInfoResult> done, QObject *context)
{
    if (!m_client->guard(opName("getGroupMemberList"), done, context))
        return;
    const ImCloud::Group *g = m_client->cloud()->group(groupID);
    if (!g) {
        m_client->answer(done, context, V2TimValueCallback<V2TimGroupMemberInfoResult>{ImCode::notFound, QStringLiteral("group not found"), std::nullopt});
        return;
    }
    QList<V2TimGroupMemberFullInfo> matching;
    for (const ImCloud::Member &member : g->members) {
        const int role = member.info.role;
        const bool keep = filter == V2TIM_GROUP_MEMBER_FILTER_ALL
                          || (filter == V2TIM_GROUP_MEMBER_FILTER_OWNER && role == V2TIM_GROUP_MEMBER_ROLE_OWNER)
                          || (filter == V2TIM_GROUP_MEMBER_FILTER_ADMIN && role == V2TIM_GROUP_MEMBER_ROLE_ADMIN)
                          || (filter == V2TIM_GROUP_MEMBER_FILTER_COMMON && role == V2TIM_GROUP_MEMBER_ROLE_MEMBER);
        if (keep)
            matching.append(m_client->cloud()->memberInfo(groupID, member.info.userID));
    }
    const int start = qMax(0, nextSeq.toInt());
    const int take = count > 0 ? count : 100;
    V2TimGroupMemberInfoResult result;
    result.memberInfoList = matching.mid(start, take);
    result.nextSeq = start + take < matching.size() ? QString::number(start + take) : QStringLiteral("0");
    m_client->answerOk(done, context, result);
}

void V2TIMGroupManager::getGroupMembersInfo(const QString &groupID, const QStringList &memberList,
                                            ImValueDone<QList<V2TimGroupMemberFullInfo>> done, QObject *context)
{
    if (!m_client->guard(opName("getGroupMembersInfo"), done, context))
        return;
    const QString community = ImCloud::communityOfTopic(groupID);
    const ImCloud::Group *g = m_client->cloud()->group(community);
    if (!g) {
        m_client->answer(done, context, V2TimValueCallback<QList<V2TimGroupMemberFullInfo>>{ImCode::notFound, QStringLiteral("group not found"), std::nullopt});
        return;
    }
    QList<V2TimGroupMemberFullInfo> out;
    for (const QString &id : memberList) {
        if (g->memberIndex(id) >= 0)
            out.append(m_client->cloud()->memberInfo(community, id));
    }
    m_client->answerOk(done, context, out);
}

void V2TIMGroupManager::setGroupMemberInfo(const QString &groupID, const V2TimGroupMemberFullInfo &info, ImDone done,
                                           QObject *context)
{
    if (!m_client->guardPlain(opName("setGroupMemberInfo"), done, context))
        return;
    m_client->answerPlain(done, context, m_client->cloud()->setMemberInfo(m_client->getLoginUser(), groupID, info));
}

void V2TIMGroupManager::muteGroupMember(const QString &groupID, const QString &userID, int seconds, ImDone done,
                                        QObject *context)
{
    if (!m_client->guardPlain(opName("muteGroupMember"), done, context))
        return;
    m_client->answerPlain(done, context, m_client->cloud()->muteMember(m_client->getLoginUser(), groupID, userID, seconds));
}

void V2TIMGroupManager::getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context)
{
    if (!m_client->guard(opName("getJoinedCommunityList"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->joinedGroups(m_client->getLoginUser(), true));
}

void V2TIMGroupManager::createTopicInCommunity(const QString &groupID, const V2TimTopicInfo &topicInfo,
                                               ImValueDone<QString> done, QObject *context)
{
    if (!m_client->guard(opName("createTopicInCommunity"), done, context))
        return;
    const auto result = m_client->cloud()->createTopic(m_client->getLoginUser(), groupID, topicInfo);
    m_client->answer(done, context, V2TimValueCallback<QString>{result.errorCode, result.errorMessage,
                                                                result.errorCode == 0 ? std::optional<QString>(result.topicID) : std::nullopt});
}

void V2TIMGroupManager::deleteTopicFromCommunity(const QString &groupID, const QStringList &topicIDs,
                                                 ImValueDone<QList<V2TimTopicOperationResult>> done, QObject *context)
{
    if (!m_client->guard(opName("deleteTopicFromCommunity"), done, context))
        return;
    m_client->answerOk(done, context, m_client->cloud()->deleteTopics(m_client->getLoginUser(), groupID, topicIDs));
}

void V2TIMGroupManager::setTopicInfo(const V2TimTopicInfo &topicInfo, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("setTopicInfo"), done, context))
        return;
    m_client->answerPlain(done, context, m_client->cloud()->setTopicInfo(m_client->getLoginUser(), topicInfo));
}

void V2TIMGroupManager::getTopicInfoList(const QString &groupID, const QStringList &topicIDs,
                                         ImValueDone<QList<V2TimTopicInfoResult>> done, QObject *context)
{
    if (!m_client->guard(opName("getTopicInfoList"), done, context))
        return;
    if (!m_client->cloud()->group(groupID)) {
        m_client->answer(done, context, V2TimValueCallback<QList<V2TimTopicInfoResult>>{ImCode::notFound, QStringLiteral("community not found"), std::nullopt});
        return;
    }
    m_client->answerOk(done, context, m_client->cloud()->topicInfos(m_client->getLoginUser(), groupID, topicIDs));
}

void V2TIMCommunityManager::getJoinedCommunityList(ImValueDone<QList<V2TimGroupInfo>> done, QObject *context)
{
    m_client->getGroupManager()->getJoinedCommunityList(std::move(done), context);
}

// ---------------------------------------------------------------- conversations

void V2TIMConversationManager::getConversationList(const QString &nextSeq, int count,
                                                   ImValueDone<V2TimConversationResult> done, QObject *context)
{
    if (!m_client->guard(opName("getConversationList"), done, context))
        return;
    const QList<V2TimConversation> all = m_client->cloud()->conversations(m_client->getLoginUser());
    const int start = qMax(0, nextSeq.toInt());
    V2TimConversationResult result;
    result.conversationList = all.mid(start, count);
    result.isFinished = start + count >= all.size();
    result.nextSeq = result.isFinished ? QStringLiteral("0") : QString::number(start + count);
    m_client->answerOk(done, context, result);
}

void V2TIMConversationManager::deleteConversation(const QString &conversationID, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("deleteConversation"), done, context))
        return;
    m_client->cloud()->deleteConversation(m_client->getLoginUser(), conversationID);
    m_client->answerPlain(done, context, {});
}

void V2TIMConversationManager::pinConversation(const QString &conversationID, bool isPinned, ImDone done, QObject *context)
{
    if (!m_client->guardPlain(opName("pinConversation"), done, context))
        return;
    m_client->cloud()->pinConversation(m_client->getLoginUser(), conversationID, isPinned);
    m_client->answerPlain(done, context, {});
}
