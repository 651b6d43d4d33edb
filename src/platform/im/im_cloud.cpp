/*
 * Plays the server side of the messaging service in memory: users, messages, friendships, groups
 * and topics live in this object, and attached clients are told of changes through their post...
 * methods. A message is stamped, numbered, appended to one list shared by all conversations and
 * then handed to deliver(), which updates each viewer's conversation state and notifies that
 * viewer's clients. Histories and conversation lists are not stored; they are worked out from that
 * list and the per-viewer state when asked for. Callers can also force failures by operation name
 * and inject messages or events.
 */
#include "im_cloud.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUuid>
#include <algorithm>

#include "foundation/tn_clock.h"
#include "im_manager.h"

namespace {
// Joins a community's ID and a topic's part into one topic ID. Topics are recognised by this text
// alone, so an ordinary group ID must not contain it.
const QString kTopicMark = QStringLiteral("@TOPIC#_");
const QString kMediaHost = QStringLiteral("https://im-media.talvenor.invalid/");

// The prefixes of these two helpers are cut off again by length in conversations() (6 characters
// here, 4 for "c2c_"), so both places must change together.
QString conversationGroup(const QString &groupID)
{
    return QStringLiteral("group_") + groupID;
}
QString conversationC2C(const QString &peer)
{
    return QStringLiteral("c2c_") + peer;
}
}

ImCloud *ImCloud::shared()
{
    // Created at the first call and not deleted, so clients may still reach it late in the
    // shutdown of the process.
    static ImCloud *cloud = new ImCloud();
    return cloud;
}

ImCloud::ImCloud(QObject *parent) : QObject(parent), m_aiResponder(&ImCloud::defaultAiResponder)
{
}

ImCloud::~ImCloud() = default;

qint64 ImCloud::nowMs() const
{
    return TNClock::nowMs();
}

// ---------------------------------------------------------------- users

void ImCloud::addUser(const V2TimUserFullInfo &info)
{
    m_users.insert(info.userID, info);
}

// An unknown user gets a bare profile holding just the ID, so the result alone does not tell
// whether the user is registered.
V2TimUserFullInfo ImCloud::user(const QString &userID) const
{
    auto it = m_users.constFind(userID);
    if (it != m_users.constEnd())
        return *it;
    V2TimUserFullInfo bare;
    bare.userID = userID;
    return bare;
}

// Merges into the stored profile. A null text means "not given" and keeps the old value, while an
// empty but non-null text clears it. Custom entries are added or replaced one by one; none is
// removed.
void ImCloud::setSelfInfo(const QString &userID, const V2TimUserFullInfo &info)
{
    V2TimUserFullInfo merged = user(userID);
    if (!info.nickName.isNull())
        merged.nickName = info.nickName;
    if (!info.faceUrl.isNull())
        merged.faceUrl = info.faceUrl;
    if (!info.selfSignature.isNull())
        merged.selfSignature = info.selfSignature;
    // These two have no "not given" state, so the passed values are taken as they are.
    merged.gender = info.gender;
    merged.allowType = info.allowType;
    for (auto it = info.customInfo.begin(); it != info.customInfo.end(); ++it)
        merged.customInfo.insert(it.key(), it.value());
    m_users.insert(userID, merged);
}

V2TimUserStatus ImCloud::statusOf(const QString &userID) const
{
    V2TimUserStatus status;
    status.userID = userID;
    status.statusType = isOnline(userID) ? V2TIM_USER_STATUS_ONLINE : V2TIM_USER_STATUS_OFFLINE;
    status.customStatus = m_customStatus.value(userID);
    return status;
}

void ImCloud::kickOffline(const QString &userID)
{
    // clientsOf() returns a list of its own, so the loop is not disturbed if handling the event
    // changes m_clients.
    for (V2TIMManager *client : clientsOf(userID))
        client->postKicked();
}

// Moves the registered signature to the expired set and adds the one each signed-in client is
// using. Afterwards checkSignIn() refuses those signatures, while a different one is accepted,
// because no registered signature is left to compare with.
void ImCloud::expireUserSig(const QString &userID)
{
    if (m_userSigs.contains(userID))
        m_expiredSigs[userID].insert(m_userSigs.take(userID));
    for (V2TIMManager *client : clientsOf(userID)) {
        m_expiredSigs[userID].insert(client->currentUserSig());
        client->postUserSigExpired();
    }
}

// Writes `desc` only when it refuses. A user without a registered signature may sign in with any
// text that is not blank and not expired; once one is registered, the text has to equal it.
int ImCloud::checkSignIn(const QString &userID, const QString &userSig, QString *desc) const
{
    if (userID.trimmed().isEmpty() || userSig.trimmed().isEmpty()) {
        *desc = QStringLiteral("user ID or signature missing");
        return ImCode::userSigInvalid;
    }
    const QSet<QString> expired = m_expiredSigs.value(userID);
    // Looked up before the comparison below, so an old signature is reported as expired and not as
    // invalid, even when a new one has been registered since.
    if (expired.contains(userSig)) {
        *desc = QStringLiteral("user signature expired");
        return ImCode::userSigExpired;
    }
    if (m_userSigs.contains(userID) && m_userSigs.value(userID) != userSig) {
        *desc = QStringLiteral("user signature invalid");
        return ImCode::userSigInvalid;
    }
    return ImCode::ok;
}

// ---------------------------------------------------------------- clients and hooks

std::optional<V2TimCallback> ImCloud::enter(const QString &operation)
{
    ++m_calls[operation];
    auto it = m_failures.find(operation);
    if (it == m_failures.end())
        return std::nullopt;
    // Copied before the entry can be erased, since `it` is invalid after that.
    V2TimCallback failure{it->code, it->desc.isEmpty() ? QStringLiteral("%1 failed").arg(operation) : it->desc};
    // With `times` 2 the first call leaves 1 and the second removes the entry, so the third
    // succeeds. With 0 or less the count is not touched and the failure stays in force.
    if (it->times > 0 && --it->times == 0)
        m_failures.erase(it);
    return failure;
}

void ImCloud::failNext(const QString &operation, int code, const QString &desc, int times)
{
    // One failure is kept per operation, so a second call replaces the first, including its
    // remaining count.
    m_failures.insert(operation, Failure{code, desc, times});
}

// Gives the messages that went through send(), in sending order; an empty `userID` selects all
// senders. Entries of recordCreate() and injected messages do not appear.
QList<ImOutboxEntry> ImCloud::sentMessages(const QString &userID) const
{
    QList<ImOutboxEntry> out;
    for (const ImOutboxEntry &entry : m_outbox) {
        if (entry.operation == QLatin1String("send") && (userID.isEmpty() || entry.userID == userID))
            out.append(entry);
    }
    return out;
}

void ImCloud::attach(V2TIMManager *client)
{
    if (!m_clients.contains(client))
        m_clients.append(client);
}

void ImCloud::detach(V2TIMManager *client)
{
    m_clients.removeAll(client);
}

QList<V2TIMManager *> ImCloud::clientsOf(const QString &userID) const
{
    QList<V2TIMManager *> out;
    for (const auto &client : m_clients) {
        // Without the test for an empty ID, a question for "" would match clients whose login user
        // is empty. One user may have several clients, and all of them are returned.
        if (client && !userID.isEmpty() && client->getLoginUser() == userID)
            out.append(client);
    }
    return out;
}

void ImCloud::recordCreate(const QString &userID, const V2TimMessage &message)
{
    // Receiver and group stay empty, as a message that was only created has no destination yet.
    m_outbox.append(ImOutboxEntry{userID, QStringLiteral("create"), message, QString(), QString()});
}

// Reaches each signed-in client when `userID` is empty, otherwise that user's clients. Group
// membership is not looked at, unlike in notifyGroup().
void ImCloud::injectGroupEvent(const QString &userID, std::function<void(const V2TimGroupListener &)> event)
{
    for (const auto &client : m_clients) {
        if (client && !client->getLoginUser().isEmpty() && (userID.isEmpty() || client->getLoginUser() == userID))
            client->postGroupEvent(event);
    }
}

void ImCloud::injectFriendshipEvent(const QString &userID, std::function<void(const V2TimFriendshipListener &)> event)
{
    for (V2TIMManager *client : clientsOf(userID))
        client->postFriendshipEvent(event);
}

// ---------------------------------------------------------------- messages

QString ImCloud::nextMessageID()
{
    // The counter alone makes the ID unique within this object, as in "msg-1-" followed by 8 hex
    // digits; the random part keeps IDs of different runs apart.
    return QStringLiteral("msg-%1-%2").arg(++m_msgCounter).arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// Puts the smaller ID first, so both directions of a chat share one key: "amy" to "bob" and "bob"
// to "amy" both give "amy|bob".
QString ImCloud::c2cKey(const QString &a, const QString &b)
{
    return a < b ? a + QLatin1Char('|') + b : b + QLatin1Char('|') + a;
}

// A two-person chat has a different ID for each side, named after the other person. A message from
// "amy" to "bob" is in "c2c_bob" for amy and in "c2c_amy" for bob. A group has the same ID for
// everyone.
QString ImCloud::conversationIDFor(const QString &viewerID, const Stored &stored)
{
    if (!stored.message.groupID.isEmpty())
        return conversationGroup(stored.message.groupID);
    return conversationC2C(stored.message.sender == viewerID ? stored.receiver : stored.message.sender);
}

// "@TGS#_5@TOPIC#_t6" gives "@TGS#_5"; an ID without the mark comes back unchanged, so callers may
// pass either kind. Members and roles belong to the community, so a topic ID has to go through
// here before they are looked up.
QString ImCloud::communityOfTopic(const QString &groupID)
{
    const int at = groupID.indexOf(kTopicMark);
    return at >= 0 ? groupID.left(at) : groupID;
}

bool ImCloud::isTopicID(const QString &groupID)
{
    return groupID.contains(kTopicMark);
}

// Fills in what the server decides: time, sender, the sender's name and picture, status and media
// addresses. Name and picture are copied at this moment, so a later profile change does not alter
// messages already stored. The message ID and sequence number are left to the caller.
void ImCloud::stamp(V2TimMessage &message, const QString &senderID) const
{
    const V2TimUserFullInfo info = user(senderID);
    message.timestamp = nowSeconds();
    message.sender = senderID;
    message.nickName = info.nickName;
    message.faceUrl = info.faceUrl;
    message.status = V2TIM_MSG_STATUS_SEND_SUCC;
    if (message.messageFromWeb.isEmpty())
        message.messageFromWeb = QStringLiteral("web-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    // Media are uploaded: the cloud gives them addresses.
    if (message.imageElem) {
        QList<V2TimImage> images;
        const QString uuid = QUuid::createUuid().toString(QUuid::Id128);
        QImageReader reader(message.imageElem->path);
        // Read from the file's header without decoding the picture. It is invalid when the file is
        // absent or not a known image, and the width and height then become 0.
        const QSize size = reader.size();
        const QString name = QFileInfo(message.imageElem->path).fileName();
        // The three entries carry the same size and dimensions, as nothing is scaled; only `type`
        // and the matching part of the address differ.
        for (int type = 0; type < 3; ++type) {
            V2TimImage image;
            image.uuid = uuid;
            image.type = type;
            image.width = size.isValid() ? size.width() : 0;
            image.height = size.isValid() ? size.height() : 0;
            image.size = int(QFileInfo(message.imageElem->path).size());
            image.url = kMediaHost + uuid + QLatin1Char('/') + QString::number(type) + QLatin1Char('/') + name;
            images.append(image);
        }
        message.imageElem->imageList = images;
    }
    if (message.videoElem) {
        const QString uuid = QUuid::createUuid().toString(QUuid::Id128);
        V2TimVideoElem &video = *message.videoElem;
        video.UUID = uuid;
        // The local paths are kept in the stored message so that the sender still sees them;
        // viewFor() removes them for others.
        video.localVideoUrl = video.videoPath;
        video.localSnapshotUrl = video.snapshotPath;
        video.videoUrl = kMediaHost + uuid + QStringLiteral("/video.") + (video.videoType.isEmpty() ? QStringLiteral("mp4") : video.videoType);
        if (!video.snapshotPath.isEmpty())
            video.snapshotUrl = kMediaHost + uuid + QStringLiteral("/snapshot.jpg");
    }
}

// Turns the stored message into what one person sees. It works on a copy, so the stored one keeps
// the sender's local paths and data for later views.
V2TimMessage ImCloud::viewFor(const Stored &stored, const QString &viewerID) const
{
    V2TimMessage view = stored.message;
    view.isSelf = stored.message.sender == viewerID;
    if (view.groupID.isEmpty()) {
        // In a two-person chat `userID` names the other side: the receiver for the sender, the
        // sender for the receiver.
        view.userID = view.isSelf ? stored.receiver : stored.message.sender;
    } else {
        view.userID = QString();
        // Looked up at each view, so a changed name card shows on older messages too, unlike the
        // nickname that stamp() fixed.
        view.nameCard = memberInfo(view.groupID, stored.message.sender).nameCard;
    }
    if (!view.isSelf) {
        // Local paths of the sender's device do not travel.
        if (view.imageElem)
            view.imageElem->path = QString();
        if (view.videoElem) {
            view.videoElem->videoPath = QString();
            view.videoElem->snapshotPath = QString();
            view.videoElem->localVideoUrl = QString();
            view.videoElem->localSnapshotUrl = QString();
        }
        view.localCustomData = QString();
    }
    return view;
}

// For a group these are the members at the time of the call. Someone who joins later therefore
// reads earlier messages, and someone who left reads none.
QStringList ImCloud::viewersOf(const Stored &stored) const
{
    if (!stored.message.groupID.isEmpty())
        return groupMemberIDs(communityOfTopic(stored.message.groupID));
    QStringList viewers{stored.message.sender};
    // A note to oneself would otherwise list the same person twice and be delivered twice.
    if (stored.receiver != stored.message.sender)
        viewers.append(stored.receiver);
    return viewers;
}

// Updates each viewer's conversation state and posts the message to their clients. `origin` is the
// client that sent it and gets no event, while the sender's other clients do; null means that no
// client is left out.
void ImCloud::deliver(const Stored &stored, const V2TIMManager *origin)
{
    for (const QString &viewer : viewersOf(stored)) {
        ConvState &state = m_conv[viewer][conversationIDFor(viewer, stored)];
        // A new message brings a deleted conversation back into the list. Its older messages stay
        // away, because clearedBeforeSeq is not reset here.
        state.hidden = false;
        if (viewer != stored.message.sender)
            ++state.unread;
        for (V2TIMManager *client : clientsOf(viewer)) {
            if (client != origin)
                client->postNewMessage(viewFor(stored, viewer));
        }
    }
    // A new topic message changes the topic's unread count and last message.
    if (isTopicID(stored.message.groupID)) {
        const QString community = communityOfTopic(stored.message.groupID);
        const Group *g = group(community);
        if (!g)
            return;
        for (const V2TimTopicInfo &topic : g->topics) {
            if (topic.topicID != stored.message.groupID)
                continue;
            for (const QString &viewer : groupMemberIDs(community)) {
                if (viewer == stored.message.sender)
                    continue;
                V2TimTopicInfo info = topic;
                // Read after the loop above has raised the counts, so the event carries the number
                // that includes this message. Running this part first would report one too few.
                info.unreadCount = m_conv.value(viewer).value(conversationGroup(topic.topicID)).unread;
                info.lastMessage = viewFor(stored, viewer);
                for (V2TIMManager *client : clientsOf(viewer)) {
                    // The lambda captures its own copies, so it does not depend on the loop
                    // variables or on the group entry.
                    client->postGroupEvent([community, info](const V2TimGroupListener &l) {
                        if (l.onTopicInfoChanged)
                            l.onTopicInfoChanged(community, info);
                    });
                }
            }
        }
    }
}

// Checks, stores and delivers a client's message. A non-empty `groupID` decides that it is a group
// message, even when a receiver is given as well. A refused message returns early with a code and
// leaves no trace in the message list or the outbox.
V2TimValueCallback<V2TimMessage> ImCloud::send(const QString &senderID, V2TimMessage message, const QString &receiver,
                                               const QString &groupID, const V2TIMManager *origin)
{
    V2TimValueCallback<V2TimMessage> result;
    if (groupID.isEmpty() && receiver.isEmpty()) {
        result.code = ImCode::invalidParameters;
        result.desc = QStringLiteral("receiver and group ID are both empty");
        return result;
    }
    if (!groupID.isEmpty()) {
        const QString community = communityOfTopic(groupID);
        const Group *g = group(community);
        // For a topic it is not enough that the community exists: the topic itself must be listed,
        // so sending to a deleted topic is answered with notFound.
        if (!g || (isTopicID(groupID) && std::none_of(g->topics.begin(), g->topics.end(),
                                                       [&](const V2TimTopicInfo &t) { return t.topicID == groupID; }))) {
            result.code = ImCode::notFound;
            result.desc = QStringLiteral("group not found");
            return result;
        }
        const int index = g->memberIndex(senderID);
        if (index < 0) {
            result.code = ImCode::notMember;
            result.desc = QStringLiteral("not a member of the group");
            return result;
        }
        // A mute running until second 1060 refuses at 1059 and lets the message through at 1060. A
        // value of 0 means not muted.
        if (g->members.at(index).info.muteUntil > nowSeconds()) {
            result.code = ImCode::memberMuted;
            result.desc = QStringLiteral("member muted");
            return result;
        }
    } else if (m_blackLists.value(receiver).contains(senderID)) {
        result.code = ImCode::blockedByPeer;
        result.desc = QStringLiteral("blocked by the receiver");
        return result;
    }
    // People first seen through a message are registered with a bare profile, so that they count
    // as known users from now on.
    if (!m_users.contains(senderID))
        addUser(user(senderID));
    if (groupID.isEmpty() && !m_users.contains(receiver))
        addUser(user(receiver));

    stamp(message, senderID);
    message.msgID = nextMessageID();
    // One counter numbers the messages of all conversations, so the list is in ascending `seq`
    // order. historyPage() and the clearing of conversations rely on that.
    message.seq = ++m_seq;
    message.groupID = groupID;
    message.userID = groupID.isEmpty() ? receiver : QString();
    // deliver() gets this local copy and not the list's element, so the reference stays valid even
    // if more messages are appended meanwhile.
    Stored stored{message, groupID.isEmpty() ? receiver : QString(), QString()};
    stored.conversationKey = groupID.isEmpty() ? c2cKey(senderID, receiver) : conversationGroup(groupID);
    m_messages.append(stored);
    m_outbox.append(ImOutboxEntry{senderID, QStringLiteral("send"), message, receiver, groupID});
    deliver(stored, origin);

    // Runs after delivery, so the question always stands before its answer in the history. Only
    // plain text sent directly to the assistant's account is answered.
    if (groupID.isEmpty() && receiver == aiAccount() && message.elemType == V2TIM_ELEM_TYPE_TEXT && message.textElem)
        answerAi(senderID, message.textElem->text);

    result.data = viewFor(stored, senderID);
    return result;
}

void ImCloud::answerAi(const QString &fromUserID, const QString &text)
{
    // The responder is asked at once; only its replies are delayed. No responder or an empty list
    // means no answer.
    const QStringList replies = m_aiResponder ? m_aiResponder(fromUserID, text) : QStringList();
    if (replies.isEmpty())
        return;
    QPointer<ImCloud> self(this);
    // With `this` as context the timer is dropped when the cloud is destroyed. The delay applies
    // once, and all replies then arrive together in list order.
    QTimer::singleShot(m_aiDelayMs, this, [self, fromUserID, replies] {
        if (!self)
            return;
        for (const QString &reply : replies)
            self->injectAiReply(fromUserID, reply);
    });
}

// Goes past the checks of send(): block lists are not consulted and the outbox gets no entry. As
// there is no originating client, the sender's own clients are notified too. The result is the
// receiver's view, so `isSelf` is false unless both IDs are equal.
V2TimMessage ImCloud::injectC2CMessage(const QString &fromUserID, const QString &toUserID, V2TimMessage message)
{
    if (!m_users.contains(fromUserID))
        addUser(user(fromUserID));
    stamp(message, fromUserID);
    message.msgID = nextMessageID();
    message.seq = ++m_seq;
    message.groupID = QString();
    message.userID = toUserID;
    Stored stored{message, toUserID, c2cKey(fromUserID, toUserID)};
    m_messages.append(stored);
    deliver(stored, nullptr);
    return viewFor(stored, toUserID);
}

V2TimMessage ImCloud::injectTextMessage(const QString &fromUserID, const QString &toUserID, const QString &text)
{
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_TEXT;
    message.textElem = V2TimTextElem{text};
    return injectC2CMessage(fromUserID, toUserID, message);
}

V2TimMessage ImCloud::injectAiReply(const QString &toUserID, const QString &text)
{
    return injectTextMessage(aiAccount(), toUserID, text);
}

// Does not check that the group exists or that the sender is a member. In an unknown group the
// message is stored but has no viewers. The result is the sender's view, unlike in
// injectC2CMessage().
V2TimMessage ImCloud::injectGroupMessage(const QString &fromUserID, const QString &groupID, V2TimMessage message)
{
    stamp(message, fromUserID);
    message.msgID = nextMessageID();
    message.seq = ++m_seq;
    message.groupID = groupID;
    message.userID = QString();
    Stored stored{message, QString(), conversationGroup(groupID)};
    m_messages.append(stored);
    deliver(stored, nullptr);
    return viewFor(stored, fromUserID);
}

// Revokes without a permission check and tells all viewers, the sender included. No revoker is
// recorded. Returns false when the ID is unknown.
bool ImCloud::injectRevoke(const QString &msgID)
{
    for (Stored &stored : m_messages) {
        if (stored.message.msgID != msgID)
            continue;
        stored.message.status = V2TIM_MSG_STATUS_LOCAL_REVOKED;
        for (const QString &viewer : viewersOf(stored)) {
            for (V2TIMManager *client : clientsOf(viewer))
                client->postRevoked(msgID);
        }
        return true;
    }
    return false;
}

// The message stays in the list with a changed status, so it keeps its place in histories and
// everyone's later views show it as revoked.
V2TimCallback ImCloud::revoke(const QString &userID, const QString &msgID)
{
    for (Stored &stored : m_messages) {
        if (stored.message.msgID != msgID)
            continue;
        const bool own = stored.message.sender == userID;
        // Compares roles as numbers, which needs undefined < member < admin < owner.
        // Administrators may revoke other people's messages in a group; in a two-person chat only
        // the sender may.
        const bool manager = !stored.message.groupID.isEmpty()
                             && roleIn(communityOfTopic(stored.message.groupID), userID) >= V2TIM_GROUP_MEMBER_ROLE_ADMIN;
        if (!own && !manager)
            return {ImCode::noPermission, QStringLiteral("no permission to revoke this message")};
        stored.message.status = V2TIM_MSG_STATUS_LOCAL_REVOKED;
        stored.message.revokerInfo = user(userID);
        for (const QString &viewer : viewersOf(stored)) {
            // The caller learns the outcome from the returned value, so none of the caller's
            // clients gets the event.
            if (viewer == userID)
                continue;
            for (V2TIMManager *client : clientsOf(viewer))
                client->postRevoked(msgID);
        }
        return {};
    }
    return {ImCode::notFound, QStringLiteral("message not found")};
}

// With an empty `viewerID` the sender's view is returned, local paths included. A viewer who may
// not read the message gets the same empty answer as for an unknown ID.
std::optional<V2TimMessage> ImCloud::findMessage(const QString &msgID, const QString &viewerID) const
{
    for (const Stored &stored : m_messages) {
        if (stored.message.msgID != msgID)
            continue;
        if (!viewerID.isEmpty() && !viewersOf(stored).contains(viewerID))
            return std::nullopt;
        return viewFor(stored, viewerID.isEmpty() ? stored.message.sender : viewerID);
    }
    return std::nullopt;
}

QList<V2TimMessage> ImCloud::history(const QString &viewerID, const QString &conversationID) const
{
    // The total number of messages is an upper bound for one conversation, so the page holds
    // everything visible. It comes newest first and is turned round to oldest first.
    QList<V2TimMessage> out = historyPage(viewerID, conversationID, int(m_messages.size()), QString());
    std::reverse(out.begin(), out.end());
    return out;
}

// Walks back from the newest message. With messages 1 to 5 in a conversation, a count of 2 before
// message 4 gives 3 and 2. A `beforeMsgID` that is not in the conversation gives an empty page,
// since collecting never starts.
QList<V2TimMessage> ImCloud::historyPage(const QString &viewerID, const QString &conversationID, int count,
                                         const QString &beforeMsgID) const
{
    QList<V2TimMessage> out;
    const qint64 clearedBefore = m_conv.value(viewerID).value(conversationID).clearedBeforeSeq;
    bool started = beforeMsgID.isEmpty();
    for (auto it = m_messages.crbegin(); it != m_messages.crend() && out.size() < count; ++it) {
        // This match alone is not enough: for an outsider, a message from "amy" to "bob" also maps
        // to "c2c_amy". The check of viewers below is what keeps it out.
        if (conversationIDFor(viewerID, *it) != conversationID)
            continue;
        // Only the two people of a chat, or the members of a group, read its messages.
        if (!viewersOf(*it).contains(viewerID))
            continue;
        if (!started) {
            // The named message itself is skipped, so the last message of one page can be passed
            // on to get the next without a repeat.
            started = it->message.msgID == beforeMsgID;
            continue;
        }
        // Numbers only fall from here on, so all that remains was cleared as well and the walk can
        // stop.
        if (it->message.seq <= clearedBefore)
            break;
        out.append(viewFor(*it, viewerID));
    }
    return out;
}

// Builds the list from the viewer's conversation states, which exist once a message was delivered
// or a setting such as pinning was made.
QList<V2TimConversation> ImCloud::conversations(const QString &userID) const
{
    QList<V2TimConversation> out;
    const auto states = m_conv.value(userID);
    for (auto it = states.begin(); it != states.end(); ++it) {
        // Topics keep their own unread counts; they are not conversations of the list.
        if (it->hidden || isTopicID(it.key()))
            continue;
        // Applies the viewer's clearing mark, so a conversation whose history was cleared drops
        // out of the list until the next message, although it is not marked hidden.
        const QList<V2TimMessage> last = historyPage(userID, it.key(), 1, QString());
        if (last.isEmpty())
            continue;
        V2TimConversation conversation;
        conversation.conversationID = it.key();
        conversation.unreadCount = it->unread;
        conversation.isPinned = it->pinned;
        conversation.lastMessage = last.first();
        // The sequence number orders messages that share the same second, which the timestamp
        // could not.
        conversation.orderkey = last.first().seq;
        if (it.key().startsWith(QLatin1String("c2c_"))) {
            conversation.type = V2TIM_C2C;
            conversation.userID = it.key().mid(4);
            const V2TimUserFullInfo peer = user(conversation.userID);
            conversation.showName = peer.nickName.isEmpty() ? peer.userID : peer.nickName;
            conversation.faceUrl = peer.faceUrl;
            conversation.recvOpt = c2cReceiveOpt(userID, conversation.userID);
        } else {
            conversation.type = V2TIM_GROUP;
            conversation.groupID = it.key().mid(6);
            // When the group no longer exists the entry stays in the list, without name, type and
            // picture.
            if (const Group *g = group(communityOfTopic(conversation.groupID))) {
                conversation.groupType = g->info.groupType;
                conversation.showName = g->info.groupName;
                conversation.faceUrl = g->info.faceUrl;
            }
        }
        out.append(conversation);
    }
    // Pinned conversations come first; within each part the one with the newest message leads.
    std::sort(out.begin(), out.end(), [](const V2TimConversation &a, const V2TimConversation &b) {
        if (a.isPinned != b.isPinned)
            return a.isPinned;
        return a.orderkey > b.orderkey;
    });
    return out;
}

void ImCloud::markRead(const QString &userID, const QString &conversationID)
{
    // Topics keep their count under the same kind of key, so a "group_" ID made from a topic ID
    // resets that topic.
    m_conv[userID][conversationID].unread = 0;
}

// Affects this user only; the messages stay in the shared list and the other side still reads
// them. The pin is kept and applies again when a new message brings the conversation back.
void ImCloud::deleteConversation(const QString &userID, const QString &conversationID)
{
    ConvState &state = m_conv[userID][conversationID];
    state.hidden = true;
    state.unread = 0;
    // Hides everything numbered so far: with m_seq at 12, only messages from 13 on are seen. It
    // works for all conversations at once because the counter is shared.
    state.clearedBeforeSeq = m_seq;
}

void ImCloud::pinConversation(const QString &userID, const QString &conversationID, bool pin)
{
    m_conv[userID][conversationID].pinned = pin;
}

void ImCloud::setC2CReceiveOpt(const QString &userID, const QString &peerID, int opt)
{
    m_c2cRecvOpt[userID].insert(peerID, opt);
}

// Without an entry the peer counts as set to V2TIM_RECEIVE_MESSAGE. The setting is one-sided and
// does not keep deliver() from counting or posting messages.
int ImCloud::c2cReceiveOpt(const QString &userID, const QString &peerID) const
{
    return m_c2cRecvOpt.value(userID).value(peerID, V2TIM_RECEIVE_MESSAGE);
}

// Sets the same mark as deleteConversation() but does not hide the conversation. An unknown ID is
// accepted and simply gets a state.
V2TimCallback ImCloud::clearHistory(const QString &userID, const QString &conversationID)
{
    ConvState &state = m_conv[userID][conversationID];
    state.clearedBeforeSeq = m_seq;
    state.unread = 0;
    return {};
}

// ---------------------------------------------------------------- friendship

void ImCloud::makeFriends(const QString &a, const QString &b)
{
    m_friends[a].insert(b, nowSeconds());
    m_friends[b].insert(a, nowSeconds());
}

bool ImCloud::isFriend(const QString &owner, const QString &other) const
{
    return m_friends.value(owner).contains(other);
}

// The profile is attached only for registered users; for others only the ID is filled in.
static V2TimFriendInfo friendInfoOf(const ImCloud &cloud, const QString &userID)
{
    V2TimFriendInfo info;
    info.userID = userID;
    if (cloud.hasUser(userID))
        info.userProfile = cloud.user(userID);
    return info;
}

// Either adds at once or leaves an application, depending on the target's setting. The refusals
// come first, so a blocked or refused user changes nothing in either list.
V2TimFriendOperationResult ImCloud::addFriend(const QString &userID, const QString &target, const QString &wording,
                                              int addType)
{
    V2TimFriendOperationResult result{target, 0, QString()};
    if (target.isEmpty() || target == userID) {
        result.resultCode = ImCode::invalidParameters;
        result.resultInfo = QStringLiteral("cannot add this user");
        return result;
    }
    if (m_blackLists.value(target).contains(userID)) {
        result.resultCode = 30515;
        result.resultInfo = QStringLiteral("in the other user's block list");
        return result;
    }
    const V2TimUserFullInfo targetInfo = user(target);
    if (targetInfo.allowType == V2TIM_FRIEND_DENY_ANY) {
        result.resultCode = ImCode::friendRefused;
        result.resultInfo = QStringLiteral("the user accepts no friend requests");
        return result;
    }
    // Someone who already has the applicant in their own list is not asked again, even if they
    // normally confirm requests.
    if (targetInfo.allowType == V2TIM_FRIEND_ALLOW_ANY || isFriend(target, userID)) {
        const bool both = addType == V2TIM_FRIEND_TYPE_BOTH;
        // Adding an existing friend again renews the time and so moves the entry to the end of
        // friendList().
        m_friends[userID].insert(target, nowSeconds());
        // A one-way addition leaves the target's list alone, and the target's clients get no
        // event.
        if (both)
            m_friends[target].insert(userID, nowSeconds());
        const V2TimFriendInfo mine = friendInfoOf(*this, target);
        injectFriendshipEvent(userID, [mine](const V2TimFriendshipListener &l) {
            if (l.onFriendListAdded)
                l.onFriendListAdded({mine});
        });
        if (both) {
            const V2TimFriendInfo theirs = friendInfoOf(*this, userID);
            injectFriendshipEvent(target, [theirs](const V2TimFriendshipListener &l) {
                if (l.onFriendListAdded)
                    l.onFriendListAdded({theirs});
            });
        }
        return result;
    }
    const V2TimUserFullInfo me = user(userID);
    V2TimFriendApplication incoming;
    incoming.userID = userID;
    incoming.nickname = me.nickName;
    incoming.faceUrl = me.faceUrl;
    incoming.addWording = wording;
    incoming.addTime = nowSeconds();
    incoming.type = V2TIM_FRIEND_APPLICATION_COME_IN;
    auto &theirList = m_applications[target];
    // Removes an earlier entry for the same person, of either direction. There is thus one entry
    // per pair in each list, and when two people apply to each other, the later application
    // replaces the earlier.
    theirList.erase(std::remove_if(theirList.begin(), theirList.end(),
                                   [&](const V2TimFriendApplication &a) { return a.userID == userID; }),
                    theirList.end());
    theirList.prepend(incoming);
    // Both sides keep an entry: the target's names the applicant as incoming, the applicant's
    // names the target as sent. Accepting or refusing has to remove both.
    V2TimFriendApplication outgoing = incoming;
    outgoing.userID = target;
    outgoing.nickname = targetInfo.nickName;
    outgoing.faceUrl = targetInfo.faceUrl;
    outgoing.type = V2TIM_FRIEND_APPLICATION_SEND_OUT;
    auto &myList = m_applications[userID];
    myList.erase(std::remove_if(myList.begin(), myList.end(),
                                [&](const V2TimFriendApplication &a) { return a.userID == target; }),
                 myList.end());
    myList.prepend(outgoing);
    injectFriendshipEvent(target, [incoming](const V2TimFriendshipListener &l) {
        if (l.onFriendApplicationListAdded)
            l.onFriendApplicationListAdded({incoming});
    });
    // The applicant's own clients hear of the application under the applicant's own ID.
    V2TimFriendApplication echo = incoming;
    echo.type = V2TIM_FRIEND_APPLICATION_SEND_OUT;
    injectFriendshipEvent(userID, [echo](const V2TimFriendshipListener &l) {
        if (l.onFriendApplicationListAdded)
            l.onFriendApplicationListAdded({echo});
    });
    // Pending is reported with a non-zero code, so callers must not treat each such code as a
    // failure.
    result.resultCode = ImCode::friendPending;
    result.resultInfo = QStringLiteral("waiting for the other user to accept");
    return result;
}

QList<V2TimFriendInfo> ImCloud::friendList(const QString &userID) const
{
    // Pairs compare by time first and then by ID, so friends added in the same second still come
    // in a fixed order.
    QList<QPair<qint64, QString>> order;
    const auto friends = m_friends.value(userID);
    for (auto it = friends.begin(); it != friends.end(); ++it)
        order.append({it.value(), it.key()});
    std::sort(order.begin(), order.end());
    QList<V2TimFriendInfo> out;
    for (const auto &entry : order)
        out.append(friendInfoOf(*this, entry.second));
    return out;
}

// Gives one result per asked ID, in the same order. The other person's list is consulted only for
// a two-way check; a one-way check can therefore only say "in my list" or "none".
QList<V2TimFriendCheckResult> ImCloud::checkFriend(const QString &userID, const QStringList &others, int checkType) const
{
    QList<V2TimFriendCheckResult> out;
    for (const QString &other : others) {
        V2TimFriendCheckResult r;
        r.userID = other;
        const bool mine = isFriend(userID, other);
        const bool theirs = checkType == V2TIM_FRIEND_TYPE_BOTH && isFriend(other, userID);
        r.resultType = mine && theirs ? V2TIM_FRIEND_RELATION_TYPE_BOTH_WAY
                       : mine         ? V2TIM_FRIEND_RELATION_TYPE_IN_MY_FRIEND_LIST
                       : theirs       ? V2TIM_FRIEND_RELATION_TYPE_IN_OTHER_FRIEND_LIST
                                      : V2TIM_FRIEND_RELATION_TYPE_NONE;
        out.append(r);
    }
    return out;
}

// Each ID gets its own result, and one failing does not stop the rest. An ID given twice succeeds
// the first time and is reported as not a friend the second.
QList<V2TimFriendOperationResult> ImCloud::deleteFriends(const QString &userID, const QStringList &others, int deleteType)
{
    QList<V2TimFriendOperationResult> out;
    QStringList removed;
    for (const QString &other : others) {
        V2TimFriendOperationResult r{other, 0, QString()};
        if (!m_friends[userID].remove(other)) {
            r.resultCode = 31704;
            r.resultInfo = QStringLiteral("not a friend");
        } else {
            removed.append(other);
            // The other side is touched only if the caller's own entry existed, and hears of it
            // only if an entry was really removed there.
            if (deleteType == V2TIM_FRIEND_TYPE_BOTH && m_friends[other].remove(userID)) {
                injectFriendshipEvent(other, [userID](const V2TimFriendshipListener &l) {
                    if (l.onFriendListDeleted)
                        l.onFriendListDeleted({userID});
                });
            }
        }
        out.append(r);
    }
    // The caller's clients get one event with all removed IDs, where the others each get their
    // own.
    if (!removed.isEmpty()) {
        injectFriendshipEvent(userID, [removed](const V2TimFriendshipListener &l) {
            if (l.onFriendListDeleted)
                l.onFriendListDeleted(removed);
        });
    }
    return out;
}

V2TimFriendApplicationResult ImCloud::applications(const QString &userID) const
{
    V2TimFriendApplicationResult result;
    result.friendApplicationList = m_applications.value(userID);
    // Counts the incoming applications still in the list. Accepting or refusing one removes it,
    // which lowers the number; there is no separate read mark.
    for (const V2TimFriendApplication &a : result.friendApplicationList)
        result.unreadCount += a.type == V2TIM_FRIEND_APPLICATION_COME_IN ? 1 : 0;
    return result;
}

// Only an incoming application can be accepted; the entry the user sent out is passed over, so
// nobody accepts their own request.
V2TimFriendOperationResult ImCloud::acceptApplication(const QString &userID, const QString &applicant, int responseType)
{
    auto &mine = m_applications[userID];
    const auto found = std::find_if(mine.begin(), mine.end(), [&](const V2TimFriendApplication &a) {
        return a.userID == applicant && a.type != V2TIM_FRIEND_APPLICATION_SEND_OUT;
    });
    if (found == mine.end())
        return {applicant, 30614, QStringLiteral("no such friend application")};
    mine.erase(found);
    auto &theirs = m_applications[applicant];
    theirs.erase(std::remove_if(theirs.begin(), theirs.end(), [&](const V2TimFriendApplication &a) { return a.userID == userID; }),
                 theirs.end());
    // The applicant always gains the accepting user as a friend. The reverse entry is made only
    // for agree-and-add, so a plain agreement leaves the friendship one-way.
    m_friends[applicant].insert(userID, nowSeconds());
    if (responseType == V2TIM_FRIEND_ACCEPT_AGREE_AND_ADD)
        m_friends[userID].insert(applicant, nowSeconds());
    const V2TimFriendInfo forApplicant = friendInfoOf(*this, userID);
    const V2TimFriendInfo forMe = friendInfoOf(*this, applicant);
    // The order inside the event matters to listeners: the application disappears first, then the
    // friend appears.
    injectFriendshipEvent(userID, [applicant, forMe, responseType](const V2TimFriendshipListener &l) {
        if (l.onFriendApplicationListDeleted)
            l.onFriendApplicationListDeleted({applicant});
        if (responseType == V2TIM_FRIEND_ACCEPT_AGREE_AND_ADD && l.onFriendListAdded)
            l.onFriendListAdded({forMe});
    });
    injectFriendshipEvent(applicant, [userID, forApplicant](const V2TimFriendshipListener &l) {
        if (l.onFriendApplicationListDeleted)
            l.onFriendApplicationListDeleted({userID});
        if (l.onFriendListAdded)
            l.onFriendListAdded({forApplicant});
    });
    return {applicant, 0, QString()};
}

// Removes the application from both lists. Only the refusing user's clients get an event; the
// applicant's find the entry gone when they next ask for the list.
V2TimFriendOperationResult ImCloud::refuseApplication(const QString &userID, const QString &applicant)
{
    auto &mine = m_applications[userID];
    const auto before = mine.size();
    mine.erase(std::remove_if(mine.begin(), mine.end(), [&](const V2TimFriendApplication &a) {
                   return a.userID == applicant && a.type != V2TIM_FRIEND_APPLICATION_SEND_OUT;
               }),
               mine.end());
    // An unchanged size means that nothing matched, and the applicant's list is then left as it
    // is.
    if (mine.size() == before)
        return {applicant, 30614, QStringLiteral("no such friend application")};
    auto &theirs = m_applications[applicant];
    theirs.erase(std::remove_if(theirs.begin(), theirs.end(), [&](const V2TimFriendApplication &a) { return a.userID == userID; }),
                 theirs.end());
    injectFriendshipEvent(userID, [applicant](const V2TimFriendshipListener &l) {
        if (l.onFriendApplicationListDeleted)
            l.onFriendApplicationListDeleted({applicant});
    });
    return {applicant, 0, QString()};
}

// Blocking twice keeps one entry and still reports success. The list is read by send() and
// addFriend(); existing friendships and messages are not changed.
QList<V2TimFriendOperationResult> ImCloud::addToBlackList(const QString &userID, const QStringList &others)
{
    QList<V2TimFriendOperationResult> out;
    for (const QString &other : others) {
        if (!m_blackLists[userID].contains(other))
            m_blackLists[userID].append(other);
        out.append({other, 0, QString()});
    }
    return out;
}

// Reports success for IDs that were not blocked as well.
QList<V2TimFriendOperationResult> ImCloud::deleteFromBlackList(const QString &userID, const QStringList &others)
{
    QList<V2TimFriendOperationResult> out;
    for (const QString &other : others) {
        m_blackLists[userID].removeAll(other);
        out.append({other, 0, QString()});
    }
    return out;
}

// ---------------------------------------------------------------- groups

int ImCloud::Group::memberIndex(const QString &userID) const
{
    for (int i = 0; i < members.size(); ++i) {
        if (members.at(i).info.userID == userID)
            return i;
    }
    return -1;
}

// Needs the exact group ID; for a topic, pass the ID through communityOfTopic() first. The pointer
// leads into m_groups, so do not keep it across a change of that container.
const ImCloud::Group *ImCloud::group(const QString &groupID) const
{
    auto it = m_groups.constFind(groupID);
    return it == m_groups.constEnd() ? nullptr : &*it;
}

ImCloud::Group *ImCloud::groupForEdit(const QString &groupID)
{
    auto it = m_groups.find(groupID);
    return it == m_groups.end() ? nullptr : &*it;
}

QStringList ImCloud::groupMemberIDs(const QString &groupID) const
{
    QStringList out;
    if (const Group *g = group(groupID)) {
        for (const Member &m : g->members)
            out.append(m.info.userID);
    }
    return out;
}

// An unknown group and a person outside the group both give the undefined role. Callers compare it
// with the administrator role, which turns outsiders away without a separate test.
int ImCloud::roleIn(const QString &groupID, const QString &userID) const
{
    const Group *g = group(groupID);
    const int index = g ? g->memberIndex(userID) : -1;
    return index < 0 ? V2TIM_GROUP_MEMBER_UNDEFINED : g->members.at(index).info.role;
}

// Accepts a topic ID as well. Someone outside the group gets a record with just the ID and the
// undefined role.
V2TimGroupMemberFullInfo ImCloud::memberInfo(const QString &groupID, const QString &userID) const
{
    const Group *g = group(communityOfTopic(groupID));
    const int index = g ? g->memberIndex(userID) : -1;
    if (index < 0) {
        V2TimGroupMemberFullInfo info;
        info.userID = userID;
        info.role = V2TIM_GROUP_MEMBER_UNDEFINED;
        return info;
    }
    V2TimGroupMemberFullInfo info = g->members.at(index).info;
    // Nickname and picture are taken from the current profile, as addMember() does not store them;
    // the name card comes from the group's own record.
    const V2TimUserFullInfo profile = user(userID);
    info.nickName = profile.nickName;
    info.faceUrl = profile.faceUrl;
    return info;
}

// Creates a group without events or checks. A missing ID is generated, as in "@TGS#_1", and a
// missing type becomes "Work". An ID that already exists is overwritten, members and topics
// included.
QString ImCloud::createGroupDirect(const V2TimGroupInfo &info, const QString &ownerID)
{
    Group g;
    g.info = info;
    if (g.info.groupID.isEmpty())
        g.info.groupID = QStringLiteral("@TGS#_%1").arg(++m_groupCounter);
    if (g.info.groupType.isEmpty())
        g.info.groupType = QStringLiteral("Work");
    // Derived from the type, whatever the caller passed; createTopic() depends on it.
    g.info.isSupportTopic = g.info.groupType == QLatin1String("Community");
    g.info.owner = ownerID;
    g.info.createTime = nowSeconds();
    const QString id = g.info.groupID;
    // Has to precede addMember(), which looks the group up and does nothing when it is not found.
    m_groups.insert(id, g);
    if (!ownerID.isEmpty())
        addMember(id, ownerID, V2TIM_GROUP_MEMBER_ROLE_OWNER);
    return id;
}

// Does nothing for an unknown group or an existing member, so a second call cannot change a role
// or join time. Sends no event; joinGroup() does that.
void ImCloud::addMember(const QString &groupID, const QString &userID, int role)
{
    Group *g = groupForEdit(groupID);
    if (!g || g->memberIndex(userID) >= 0)
        return;
    Member m;
    m.info.userID = userID;
    m.info.role = role;
    m.info.joinTime = nowSeconds();
    g->members.append(m);
}

void ImCloud::removeMember(const QString &groupID, const QString &userID)
{
    Group *g = groupForEdit(groupID);
    const int index = g ? g->memberIndex(userID) : -1;
    if (index >= 0)
        g->members.removeAt(index);
}

// For community "@TGS#_5" and part "t6" the ID becomes "@TGS#_5@TOPIC#_t6", replacing any ID in
// `info`. An unknown community gives a null string.
QString ImCloud::addTopic(const QString &communityID, const QString &topicPart, const V2TimTopicInfo &info)
{
    Group *g = groupForEdit(communityID);
    if (!g)
        return QString();
    V2TimTopicInfo topic = info;
    topic.topicID = communityID + kTopicMark + topicPart;
    g->topics.append(topic);
    return topic.topicID;
}

// Member count and own role depend on the moment and the viewer, so they are filled into a copy
// and not kept in the group.
V2TimGroupInfo ImCloud::groupInfoFor(const QString &viewerID, const Group &g) const
{
    V2TimGroupInfo info = g.info;
    info.memberCount = int(g.members.size());
    info.role = roleIn(g.info.groupID, viewerID);
    return info;
}

// Posts to all clients of the members at this moment. Whether someone who joins or leaves hears of
// it thus depends on calling this before or after the member list changes.
void ImCloud::notifyGroup(const QString &groupID, std::function<void(const V2TimGroupListener &)> event,
                          const QString &exceptUserID)
{
    for (const QString &member : groupMemberIDs(groupID)) {
        if (member == exceptUserID)
            continue;
        for (V2TIMManager *client : clientsOf(member))
            client->postGroupEvent(event);
    }
}

V2TimCallback ImCloud::joinGroup(const QString &userID, const QString &groupID)
{
    if (!group(groupID))
        return {ImCode::notFound, QStringLiteral("group not found")};
    if (roleIn(groupID, userID) != V2TIM_GROUP_MEMBER_UNDEFINED)
        return {10013, QStringLiteral("already a member")};
    // Added before the notification, so the new member's own clients receive the enter event too.
    addMember(groupID, userID);
    const V2TimGroupMemberFullInfo full = memberInfo(groupID, userID);
    V2TimGroupMemberInfo member{full.userID, full.nickName, full.nameCard, full.faceUrl};
    notifyGroup(groupID, [groupID, member](const V2TimGroupListener &l) {
        if (l.onMemberEnter)
            l.onMemberEnter(groupID, {member});
    });
    return {};
}

// The owner is refused. Messages and conversation states are not removed, but historyPage() no
// longer shows the group's messages to someone who is not a member.
V2TimCallback ImCloud::quitGroup(const QString &userID, const QString &groupID)
{
    const int role = roleIn(groupID, userID);
    if (role == V2TIM_GROUP_MEMBER_UNDEFINED)
        return {ImCode::notMember, QStringLiteral("not a member of the group")};
    if (role == V2TIM_GROUP_MEMBER_ROLE_OWNER)
        return {10009, QStringLiteral("the owner cannot leave the group")};
    // Must be read before the removal: afterwards the name card and role would be gone, and the
    // leave event would carry an empty card.
    const V2TimGroupMemberFullInfo full = memberInfo(groupID, userID);
    removeMember(groupID, userID);
    for (V2TIMManager *client : clientsOf(userID)) {
        client->postGroupEvent([groupID](const V2TimGroupListener &l) {
            if (l.onQuitFromGroup)
                l.onQuitFromGroup(groupID);
        });
    }
    V2TimGroupMemberInfo member{full.userID, full.nickName, full.nameCard, full.faceUrl};
    // The leaver is no longer in the list and so gets only the quit event above, not this one.
    notifyGroup(groupID, [groupID, member](const V2TimGroupListener &l) {
        if (l.onMemberLeave)
            l.onMemberLeave(groupID, member);
    });
    return {};
}

QList<V2TimGroupInfo> ImCloud::joinedGroups(const QString &userID, bool communitiesOnly) const
{
    QList<V2TimGroupInfo> out;
    for (const Group &g : m_groups) {
        if (g.memberIndex(userID) < 0)
            continue;
        if (communitiesOnly && g.info.groupType != QLatin1String("Community"))
            continue;
        out.append(groupInfoFor(userID, g));
    }
    return out;
}

// Any member may set attributes. The given ones are merged in and the others stay, yet the event
// carries the complete set, so a listener can replace its copy.
V2TimCallback ImCloud::setGroupAttributes(const QString &userID, const QString &groupID, const QMap<QString, QString> &attrs)
{
    Group *g = groupForEdit(groupID);
    if (!g)
        return {ImCode::notFound, QStringLiteral("group not found")};
    if (g->memberIndex(userID) < 0)
        return {ImCode::notMember, QStringLiteral("not a member of the group")};
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
        g->attributes.insert(it.key(), it.value());
    const QMap<QString, QString> all = g->attributes;
    notifyGroup(groupID, [groupID, all](const V2TimGroupListener &l) {
        if (l.onGroupAttributeChanged)
            l.onGroupAttributeChanged(groupID, all);
    });
    return {};
}

// Takes only real changes and lists them in one event; a call that changes nothing succeeds
// without an event.
V2TimCallback ImCloud::setGroupInfo(const QString &userID, const V2TimGroupInfo &info)
{
    Group *g = groupForEdit(info.groupID);
    if (!g)
        return {ImCode::notFound, QStringLiteral("group not found")};
    if (roleIn(info.groupID, userID) < V2TIM_GROUP_MEMBER_ROLE_ADMIN)
        return {ImCode::noPermission, QStringLiteral("no permission")};
    QList<V2TimGroupChangeInfo> changes;
    auto change = [&](QString &field, const QString &value, int type) {
        // A null text means "not given" and keeps the field, while an empty one clears it. A value
        // equal to the present one is not reported.
        if (!value.isNull() && value != field) {
            field = value;
            changes.append(V2TimGroupChangeInfo{type, value, QString(), false});
        }
    };
    change(g->info.groupName, info.groupName, V2TIM_GROUP_INFO_CHANGE_TYPE_NAME);
    change(g->info.introduction, info.introduction, V2TIM_GROUP_INFO_CHANGE_TYPE_INTRODUCTION);
    change(g->info.notification, info.notification, V2TIM_GROUP_INFO_CHANGE_TYPE_NOTIFICATION);
    change(g->info.faceUrl, info.faceUrl, V2TIM_GROUP_INFO_CHANGE_TYPE_FACE);
    // A flag cannot be "not given", so the caller must pass the present value to leave it
    // unchanged.
    if (info.isAllMuted != g->info.isAllMuted) {
        g->info.isAllMuted = info.isAllMuted;
        changes.append(V2TimGroupChangeInfo{V2TIM_GROUP_INFO_CHANGE_TYPE_SHUT_UP_ALL, QString(), QString(), info.isAllMuted});
    }
    for (auto it = info.customInfo.begin(); it != info.customInfo.end(); ++it) {
        g->info.customInfo.insert(it.key(), it.value());
        // Custom entries are reported even when the value is the same as before, unlike the fields
        // above.
        changes.append(V2TimGroupChangeInfo{V2TIM_GROUP_INFO_CHANGE_TYPE_CUSTOM, it.value(), it.key(), false});
    }
    const QString groupID = info.groupID;
    if (!changes.isEmpty()) {
        notifyGroup(groupID, [groupID, changes](const V2TimGroupListener &l) {
            if (l.onGroupInfoChanged)
                l.onGroupInfoChanged(groupID, changes);
        });
    }
    return {};
}

// Mutes for `seconds`, or lifts the mute when that is 0 or less. The new state, the event and the
// tip in the history all follow from one call.
V2TimCallback ImCloud::muteMember(const QString &userID, const QString &groupID, const QString &memberID, int seconds)
{
    Group *g = groupForEdit(groupID);
    if (!g)
        return {ImCode::notFound, QStringLiteral("group not found")};
    const int myRole = roleIn(groupID, userID);
    const int theirRole = roleIn(groupID, memberID);
    if (theirRole == V2TIM_GROUP_MEMBER_UNDEFINED)
        return {ImCode::notMember, QStringLiteral("not a member of the group")};
    // The caller must stand above the other person: an administrator can mute a plain member but
    // no other administrator, and nobody can mute themselves.
    if (myRole < V2TIM_GROUP_MEMBER_ROLE_ADMIN || theirRole >= myRole)
        return {ImCode::noPermission, QStringLiteral("no permission")};
    // Stored as an end time: 60 seconds at second 1000 gives 1060. send() compares it with the
    // clock, so the mute runs out without a timer.
    g->members[g->memberIndex(memberID)].info.muteUntil = seconds > 0 ? nowSeconds() + seconds : 0;
    const QList<V2TimGroupMemberChangeInfo> changes{V2TimGroupMemberChangeInfo{memberID, seconds}};
    notifyGroup(groupID, [groupID, changes](const V2TimGroupListener &l) {
        if (l.onMemberInfoChanged)
            l.onMemberInfoChanged(groupID, changes);
    });
    // The members see a tip in the group's history.
    V2TimMessage tip;
    tip.elemType = V2TIM_ELEM_TYPE_GROUP_TIPS;
    V2TimGroupTipsElem elem;
    elem.groupID = groupID;
    elem.type = V2TIM_GROUP_TIPS_TYPE_MEMBER_INFO_CHANGE;
    const V2TimGroupMemberFullInfo full = memberInfo(groupID, memberID);
    elem.memberList = {V2TimGroupMemberInfo{full.userID, full.nickName, full.nameCard, full.faceUrl}};
    elem.memberChangeInfoList = changes;
    elem.memberCount = int(g->members.size());
    tip.groupTipsElem = elem;
    // Injected and not sent, so it skips the checks of send() and the outbox. It counts as a
    // message of the acting user, and the other members' unread counts rise by one.
    injectGroupMessage(userID, groupID, tip);
    return {};
}

// Members may change their own record; changing someone else's takes an administrator. Only the
// name card (unless null) and custom entries are taken, so a role or mute in `info` has no effect.
// No event is sent.
V2TimCallback ImCloud::setMemberInfo(const QString &userID, const QString &groupID, const V2TimGroupMemberFullInfo &info)
{
    Group *g = groupForEdit(groupID);
    if (!g)
        return {ImCode::notFound, QStringLiteral("group not found")};
    const int index = g->memberIndex(info.userID);
    if (index < 0)
        return {ImCode::notMember, QStringLiteral("not a member of the group")};
    if (info.userID != userID && roleIn(groupID, userID) < V2TIM_GROUP_MEMBER_ROLE_ADMIN)
        return {ImCode::noPermission, QStringLiteral("no permission")};
    V2TimGroupMemberFullInfo &member = g->members[index].info;
    if (!info.nameCard.isNull())
        member.nameCard = info.nameCard;
    for (auto it = info.customInfo.begin(); it != info.customInfo.end(); ++it)
        member.customInfo.insert(it.key(), it.value());
    return {};
}

// Only communities hold topics, so any other group is answered as not found.
V2TimTopicOperationResult ImCloud::createTopic(const QString &userID, const QString &communityID, const V2TimTopicInfo &info)
{
    const Group *g = group(communityID);
    if (!g || !g->info.isSupportTopic)
        return {ImCode::notFound, QStringLiteral("community not found"), QString()};
    if (roleIn(communityID, userID) < V2TIM_GROUP_MEMBER_ROLE_ADMIN)
        return {ImCode::noPermission, QStringLiteral("no permission"), QString()};
    // Groups and topics draw from the same counter: after the group "@TGS#_1", the first topic
    // part is "t2".
    const QString topicID = addTopic(communityID, QStringLiteral("t%1").arg(++m_groupCounter), info);
    notifyGroup(communityID, [communityID, topicID](const V2TimGroupListener &l) {
        if (l.onTopicCreated)
            l.onTopicCreated(communityID, topicID);
    });
    return {0, QString(), topicID};
}

// Returns one result per ID, in the order given, and sends a single event naming those removed.
// Messages of a deleted topic stay stored, but send() accepts no new ones for it.
QList<V2TimTopicOperationResult> ImCloud::deleteTopics(const QString &userID, const QString &communityID,
                                                       const QStringList &topicIDs)
{
    QList<V2TimTopicOperationResult> out;
    Group *g = groupForEdit(communityID);
    // Also false when the community is unknown. The loop then never reaches the lines that use
    // `g`, which would be null.
    const bool allowed = g && roleIn(communityID, userID) >= V2TIM_GROUP_MEMBER_ROLE_ADMIN;
    QStringList deleted;
    for (const QString &topicID : topicIDs) {
        if (!allowed) {
            out.append({ImCode::noPermission, QStringLiteral("no permission"), topicID});
            continue;
        }
        const auto before = g->topics.size();
        g->topics.erase(std::remove_if(g->topics.begin(), g->topics.end(),
                                       [&](const V2TimTopicInfo &t) { return t.topicID == topicID; }),
                        g->topics.end());
        if (g->topics.size() == before) {
            out.append({ImCode::notFound, QStringLiteral("topic not found"), topicID});
        } else {
            out.append({0, QString(), topicID});
            deleted.append(topicID);
        }
    }
    if (!deleted.isEmpty()) {
        notifyGroup(communityID, [communityID, deleted](const V2TimGroupListener &l) {
            if (l.onTopicDeleted)
                l.onTopicDeleted(communityID, deleted);
        });
    }
    return out;
}

// Needs the administrator role in the community. Null texts keep the old value and empty ones
// clear it, as in setGroupInfo().
V2TimCallback ImCloud::setTopicInfo(const QString &userID, const V2TimTopicInfo &info)
{
    const QString communityID = communityOfTopic(info.topicID);
    Group *g = groupForEdit(communityID);
    if (!g)
        return {ImCode::notFound, QStringLiteral("community not found")};
    if (roleIn(communityID, userID) < V2TIM_GROUP_MEMBER_ROLE_ADMIN)
        return {ImCode::noPermission, QStringLiteral("no permission")};
    for (V2TimTopicInfo &topic : g->topics) {
        if (topic.topicID != info.topicID)
            continue;
        if (!info.topicName.isNull())
            topic.topicName = info.topicName;
        if (!info.topicFaceUrl.isNull())
            topic.topicFaceUrl = info.topicFaceUrl;
        if (!info.introduction.isNull())
            topic.introduction = info.introduction;
        if (!info.notification.isNull())
            topic.notification = info.notification;
        if (!info.customString.isNull())
            topic.customString = info.customString;
        // Always taken over, since a flag has no null state. The event below goes out even when
        // nothing differs.
        topic.isAllMute = info.isAllMute;
        const V2TimTopicInfo changed = topic;
        notifyGroup(communityID, [communityID, changed](const V2TimGroupListener &l) {
            if (l.onTopicInfoChanged)
                l.onTopicInfoChanged(communityID, changed);
        });
        return {};
    }
    return {ImCode::notFound, QStringLiteral("topic not found")};
}

// With no IDs all topics are returned in their stored order; otherwise there is one result per ID,
// with notFound and no data for those missing. An unknown community gives an empty list, whatever
// was asked.
QList<V2TimTopicInfoResult> ImCloud::topicInfos(const QString &userID, const QString &communityID,
                                                const QStringList &topicIDs) const
{
    QList<V2TimTopicInfoResult> out;
    const Group *g = group(communityID);
    if (!g)
        return out;
    // Adds the viewer's own unread count and last message to a copy. historyPage() applies
    // membership and clearing, so `lastMessage` keeps the topic's stored value when the viewer can
    // see none.
    auto fill = [&](const V2TimTopicInfo &topic) {
        V2TimTopicInfo info = topic;
        info.unreadCount = m_conv.value(userID).value(conversationGroup(topic.topicID)).unread;
        const QList<V2TimMessage> last = historyPage(userID, conversationGroup(topic.topicID), 1, QString());
        if (!last.isEmpty())
            info.lastMessage = last.first();
        return V2TimTopicInfoResult{0, QString(), info};
    };
    if (topicIDs.isEmpty()) {
        for (const V2TimTopicInfo &topic : g->topics)
            out.append(fill(topic));
        return out;
    }
    for (const QString &topicID : topicIDs) {
        const auto found = std::find_if(g->topics.begin(), g->topics.end(),
                                        [&](const V2TimTopicInfo &t) { return t.topicID == topicID; });
        if (found == g->topics.end())
            out.append(V2TimTopicInfoResult{ImCode::notFound, QStringLiteral("topic not found"), std::nullopt});
        else
            out.append(fill(*found));
    }
    return out;
}
