// The messaging service's requests: the AI conversation's sends and the reading of its replies,
// and the friendship, contact and conversation calls.

#include <QPointer>
#include <QRandomGenerator>

#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "framework/tn_lifetime.h"
#include "im_settings.h"
#include "message_service.h"
#include "models/character_id.h"

// ---------------------------------------------------------------- AI conversation

QString TNMessageService::generateRandomNumber(const QString &botID, const QString &aiType) const
{
    // The parts are kind, user, bot, whole seconds and nine random digits. For example kind 2,
    // user u7 and bot b3 at 1700000000500 ms give "2-u7-b3-1700000000-" and then the digits, which
    // alone tell apart two like requests made within one second.
    const QString userID = m_session->userID();
    if (userID.isEmpty())
        return QString();
    // Drawing the digits one at a time keeps leading zeros, so this part is nine characters long
    // whatever is drawn.
    QString digits;
    for (int i = 0; i < 9; ++i)
        digits.append(QChar(u'0' + QRandomGenerator::global()->bounded(10)));
    return QStringList{aiType, userID, botID, QString::number(TNClock::nowMs() / 1000), digits}.join(QLatin1Char('-'));
}

void TNMessageService::sendBotMsg(const QString &chatType, const QString &botID, const QString &content,
                                  std::optional<QJsonArray> botList, ImDone done, QObject *context)
{
    // An empty done is accepted here, so the exits below can call finish without testing it. Code
    // 0 means sent to the caller, so a failure must reach finish with another code.
    auto finish = TNLifetime::guarded(context, [done](int code, const QString &desc) {
        if (done)
            done(V2TimCallback{code, desc});
    });
    const std::optional<int> aiType = CharacterId::requestKind(chatType, botID);
    if (!aiType || !m_client) {
        // The refusal is queued rather than called directly, so done does not run before
        // sendBotMsg has returned. The timer belongs to this service and is dropped if the service
        // is destroyed first.
        QTimer::singleShot(0, this, [finish] { finish(ImCode::invalidParameters, QStringLiteral("invalid character ID")); });
        return;
    }
    const QString msgID = generateRandomNumber(botID, QString::number(*aiType));
    if (msgID.isEmpty()) {
        QTimer::singleShot(0, this, [finish] { finish(ImCode::notLoggedIn, QStringLiteral("not signed in")); });
        return;
    }
    AIRequest request;
    request.language = LanguageUtil::languageCode();
    request.platform = ImSettings::platform();
    request.AIType = *aiType;
    request.content = content;
    request.botID = botID;
    request.botList = botList;
    request.msgID = msgID;

    // Both callbacks can run after this call has returned, so they hold guarded pointers and stop
    // quietly, without calling done, once the service is gone.
    QPointer<TNMessageService> self(this);
    QPointer<V2TIMManager> client(m_client);
    // Sending takes two steps: the client first creates a text message from the encoded request,
    // and the ID it returns is what sendMessage needs.
    m_client->getMessageManager()->createTextMessage(request.toText(), [=](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
        if (!self || !client)
            return;
        if (created.code != 0 || !created.data) {
            // A reply with code 0 but no data is still a failure. It is turned into
            // invalidParameters, because passing the 0 on would tell the caller that the message
            // was sent.
            finish(created.code != 0 ? created.code : ImCode::invalidParameters, created.desc);
            return;
        }
        // The receiver is the AI account whichever bot is meant; the bot is named by botID inside
        // the request text.
        client->getMessageManager()->sendMessage(created.data->id, AIMessageFormat::aiAccount(), QString(), QString(), QString(),
                                                 V2TimOfflinePushInfo{}, [=](const V2TimValueCallback<V2TimMessage> &sent) {
            if (!self)
                return;
            // What was sent is the encoded request, so observers get an echo built from the plain
            // content under the same msgID. Commands are sent without an echo, and so is anything
            // whose send failed.
            if (sent.code == 0 && !AIMessageFormat::isCommand(content)) {
                const auto profile = self->m_session->profile();
                auto echo = std::make_shared<TNV2MessagModel>(TNV2MessagModel::aiEcho(
                    msgID, content, profile ? profile->avatar : QString(), profile ? profile->userID : QString(),
                    TNClock::nowMs(), botID, chatType));
                // The echo goes out before finish, so observers have already handled the message
                // when done runs.
                self->broadcastMessage([&](MessageHandlerMixin *o) { o->imSendMessageCallback(echo); });
            }
            finish(sent.code, sent.desc);
        }, self);
    }, this);
}

bool TNMessageService::isAiReply(const V2TimMessage &message)
{
    // The last test also guards the two functions below, which read textElem without checking it
    // again.
    return message.groupID.trimmed().isEmpty() && message.sender == AIMessageFormat::aiAccount()
           && message.elemType == V2TIM_ELEM_TYPE_TEXT && message.textElem.has_value();
}

std::optional<AIMessage> TNMessageService::aiReplyOf(const V2TimMessage &message)
{
    // None can mean either that the message is not from the AI account or that its text did not
    // decode; callers needing the difference can ask isAiReply.
    return isAiReply(message) ? AIMessage::fromText(message.textElem->text) : std::nullopt;
}

std::optional<SceneAIMessage> TNMessageService::sceneAiReplyOf(const V2TimMessage &message)
{
    return isAiReply(message) ? SceneAIMessage::fromText(message.textElem->text) : std::nullopt;
}

// ---------------------------------------------------------------- friendship and conversations

void TNMessageService::addFriend(const QString &addWording, const QString &userID,
                                 ImValueDone<V2TimFriendOperationResult> done, QObject *context)
{
    // Only the wording and the two-way friend type are filled in; the other texts stay empty. The
    // client's result reaches done unchanged, with its code.
    m_client->getFriendshipManager()->addFriend(userID, QString(), QString(), addWording, QString(),
                                                V2TIM_FRIEND_TYPE_BOTH, std::move(done), context);
}

void TNMessageService::checkFriend(const QString &userID,
                                   std::function<void(std::optional<QList<V2TimFriendCheckResult>>)> done, QObject *context)
{
    // The result code is not passed on: done gets whatever data came, and none when there was
    // none.
    m_client->getFriendshipManager()->checkFriend({userID}, V2TIM_FRIEND_TYPE_BOTH,
                                                  [done](const V2TimValueCallback<QList<V2TimFriendCheckResult>> &r) {
        if (done)
            done(r.data);
    }, context);
}

void TNMessageService::deleteFriend(const QString &userID, ImValueDone<QList<V2TimFriendOperationResult>> done,
                                    QObject *context)
{
    m_client->getFriendshipManager()->deleteFromFriendList({userID}, V2TIM_FRIEND_TYPE_BOTH, std::move(done), context);
}

void TNMessageService::getFriendApplicationList(std::function<void(std::optional<V2TimFriendApplicationResult>)> done,
                                                QObject *context)
{
    m_client->getFriendshipManager()->getFriendApplicationList([done](const V2TimValueCallback<V2TimFriendApplicationResult> &r) {
        // A nonzero code gives none even if data came with it, so a caller never takes a partial
        // answer for the full list.
        if (done)
            done(r.code == 0 ? r.data : std::nullopt);
    }, context);
}

void TNMessageService::acceptFriendApplication(int typeIndex, const QString &userID,
                                               ImValueDone<V2TimFriendOperationResult> done, QObject *context)
{
    // typeIndex is a position in this table, so 2 picks V2TIM_FRIEND_APPLICATION_SEND_OUT. Values
    // outside 0 to 3, such as -1 or 4, are answered with invalidParameters before the table is
    // read.
    static const int types[] = {V2TIM_FRIEND_APPLICATION_NULL, V2TIM_FRIEND_APPLICATION_COME_IN,
                                V2TIM_FRIEND_APPLICATION_SEND_OUT, V2TIM_FRIEND_APPLICATION_BOTH};
    if (typeIndex < 0 || typeIndex > 3) {
        m_client->answer(done, context, V2TimValueCallback<V2TimFriendOperationResult>{ImCode::invalidParameters, QStringLiteral("unknown application type"), std::nullopt});
        return;
    }
    m_client->getFriendshipManager()->acceptFriendApplication(V2TIM_FRIEND_ACCEPT_AGREE_AND_ADD, types[typeIndex], userID,
                                                              std::move(done), context);
}

void TNMessageService::getFriendsStatus(const QStringList &userIDs, std::function<void(QList<V2TimUserStatus>)> done,
                                        QObject *context)
{
    // A failed query without data becomes an empty list. contactsList relies on this: its rows are
    // then delivered with their initial status instead of being lost.
    m_client->getUserStatus(userIDs, [done](const V2TimValueCallback<QList<V2TimUserStatus>> &r) {
        if (done)
            done(r.data.value_or(QList<V2TimUserStatus>()));
    }, context);
}

void TNMessageService::userContactsListGet(std::function<void(QList<UserModelFriend>)> done, QObject *context)
{
    // Here a failed read and an empty friend list look the same; use contactsList where the
    // difference matters.
    contactsList([done](std::optional<QList<UserModelFriend>> rows) {
        if (done)
            done(rows.value_or(QList<UserModelFriend>()));
    }, context);
}

void TNMessageService::contactsList(std::function<void(std::optional<QList<UserModelFriend>>)> done, QObject *context)
{
    // The list is built in two requests: the friends first, then the statuses of the IDs collected
    // from them. Only a failure of the first gives none.
    QPointer<TNMessageService> self(this);
    m_client->getFriendshipManager()->getFriendList([self, done, context](const V2TimValueCallback<QList<V2TimFriendInfo>> &r) {
        if (!self || !done)
            return;
        if (r.code != 0 || !r.data) {
            done(std::nullopt);
            return;
        }
        const QString me = self->m_session->userID();
        QList<UserModelFriend> rows;
        QStringList ids;
        for (const V2TimFriendInfo &info : *r.data) {
            if (info.userID == me)
                continue;
            ids.append(info.userID);
            UserModelFriend row;
            row.userID = info.userID;
            const V2TimUserFullInfo profile = info.userProfile.value_or(V2TimUserFullInfo());
            row.avatar = profile.faceUrl.isNull() ? QString() : profile.faceUrl;
            // The test is for null, not for empty: a null nickname is replaced by the user ID,
            // while one that is present but empty stays empty.
            row.name = profile.nickName.isNull() ? info.userID : profile.nickName;
            row.signature = profile.selfSignature.isNull() ? QString() : profile.selfSignature;
            rows.append(row);
        }
        // The callback owns its own copy of the rows, since the local list is gone when the
        // statuses arrive; mutable lets it fill them in.
        self->getFriendsStatus(ids, [done, rows](QList<V2TimUserStatus> statuses) mutable {
            for (UserModelFriend &row : rows) {
                for (const V2TimUserStatus &status : statuses) {
                    // Rows and statuses are matched by user ID, so the reply may come in another
                    // order or leave users out. A row without a match keeps its initial status.
                    if (status.userID != row.userID)
                        continue;
                    row.status = status.statusType.value_or(1);
                    row.customStatus = status.customStatus;
                    // This must follow the assignment above, because it overrides the reported
                    // type: a friend reported as 1 with this custom status is listed as 2.
                    if (status.customStatus == QLatin1String("im_status_cloaking"))
                        row.status = 2;
                }
            }
            // Lower status values come first and ties keep the friend list's order: A 2, B 1, C 2
            // becomes B, A, C.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const UserModelFriend &a, const UserModelFriend &b) { return a.status < b.status; });
            done(rows);
        }, context);
    }, context);
}

void TNMessageService::getUsersConversationList(std::function<void(std::optional<QList<V2TimConversation>>)> done,
                                                QObject *context)
{
    // One request for up to 5000 conversations from the start position; no further page is
    // fetched.
    m_client->getConversationManager()->getConversationList(QStringLiteral("0"), 5000,
                                                            [done](const V2TimValueCallback<V2TimConversationResult> &r) {
        if (!done)
            return;
        if (r.code != 0 || !r.data)
            done(std::nullopt);
        else
            done(r.data->conversationList);
    }, context);
}

void TNMessageService::chatHistoryC2CHistoryGet(const QString &userID, const QString &lastMsgID,
                                                std::function<void(std::optional<QList<V2TimMessage>>)> done,
                                                QObject *context)
{
    // Asks for up to 15 messages of a one-to-one chat, hence the empty group ID. Callers page by
    // passing lastMsgID.
    m_client->getMessageManager()->getHistoryMessageList(1, userID, QString(), 15, lastMsgID,
                                                         [done](const V2TimValueCallback<QList<V2TimMessage>> &r) {
        if (done)
            done(r.data);
    }, context);
}
