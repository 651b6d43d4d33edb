// The message manager: creating, sending (with the upload of pictures and videos), history,
// search, read marks and receive options.

#include <QFileInfo>
#include <QJsonArray>

#include "im_manager.h"
#include "im_upload.h"
#include "im_wire.h"

using namespace ImWire;

// Builds messages on the client, sends them through the service, and passes history, search,
// read-mark and receive-option requests on to it. A create call stores the new message in the
// client's table of created messages and answers with its creation ID; sendMessage takes the entry
// out under that ID and either sends it directly or uploads its files first. Both send routes end
// in sendPrepared, which merges the stored answer with what the client knew locally. The remaining
// operations go through the client's call and callPlain, which check the client's state and hand
// the answer to the callback.
void V2TIMMessageManager::addAdvancedMsgListener(const V2TimAdvancedMsgListener &listener)
{
    // The client has one slot for this listener, so a second add replaces the first.
    m_client->setAdvancedListener(listener);
}

void V2TIMMessageManager::removeAdvancedMsgListener()
{
    // An empty optional clears the slot, which is why removal needs no argument naming a listener.
    m_client->setAdvancedListener(std::nullopt);
}

// Last step of the create calls. The message is in the table before the answer is queued, so a
// callback may pass the ID to sendMessage straight away. The callback gets a copy: changing it
// leaves the stored entry as it was.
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

// Whether a picture or video message may be created: signed in, and its file is there.
static bool mayCreateWithFile(V2TIMManager *client, const QString &path, const ImValueDone<V2TimMsgCreateInfoResult> &done,
                              QObject *context)
{
    // guard has already queued the failure answer when it returns false, so callers must just
    // return; answering again would run the callback twice.
    if (!client->guard(done, context))
        return false;
    // isFile is false for an empty path and for a directory as well as for a missing file. A
    // video's snapshot is not tested here, as uploadThenSend can do without it.
    if (!QFileInfo(path).isFile()) {
        client->answer(done, context, V2TimValueCallback<V2TimMsgCreateInfoResult>{ImCode::invalidParameters, QStringLiteral("file not found"), std::nullopt});
        return false;
    }
    return true;
}

void V2TIMMessageManager::createTextMessage(const QString &text, ImValueDone<V2TimMsgCreateInfoResult> done, QObject *context)
{
    // The guard is left to createTextAtMessage, so a failure is answered once. An empty list means
    // nobody is mentioned.
    createTextAtMessage(text, {}, std::move(done), context);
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
    if (!mayCreateWithFile(m_client, imagePath, done, context))
        return;
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_IMAGE;
    // The empty image list marks the picture as not yet uploaded; sendMessage tests for exactly
    // this.
    message.imageElem = V2TimImageElem{imagePath, std::nullopt};
    created(m_client, message, done, context);
}

void V2TIMMessageManager::createVideoMessage(const QString &videoFilePath, const QString &type, int duration,
                                             const QString &snapshotPath, ImValueDone<V2TimMsgCreateInfoResult> done,
                                             QObject *context)
{
    if (!mayCreateWithFile(m_client, videoFilePath, done, context))
        return;
    V2TimMessage message;
    message.elemType = V2TIM_ELEM_TYPE_VIDEO;
    V2TimVideoElem video;
    video.videoPath = videoFilePath;
    video.videoType = type;
    video.duration = duration;
    video.snapshotPath = snapshotPath;
    // The size in bytes on disk, held until the upload's answer replaces it. videoUrl is left
    // unset, which is how sendMessage recognises a video that still has to be uploaded.
    video.videoSize = int(QFileInfo(videoFilePath).size());
    message.videoElem = video;
    created(m_client, message, done, context);
}

void V2TIMMessageManager::sendMessage(const QString &id, const QString &receiver, const QString &groupID,
                                      const QString &cloudCustomData, const QString &localCustomData,
                                      const V2TimOfflinePushInfo &, ImValueDone<V2TimMessage> done, QObject *context)
{
    // Must come before the message is taken out of the table: a send refused here leaves the entry
    // in place, so the same ID can be tried again later.
    if (!m_client->guard(done, context))
        return;
    auto &createdMessages = m_client->createdMessages();
    if (!createdMessages.contains(id)) {
        m_client->answer(done, context, V2TimValueCallback<V2TimMessage>{ImCode::invalidParameters, QStringLiteral("no message was created with this ID"), std::nullopt});
        return;
    }
    // take removes the entry, so an ID works for one send. It is not put back if the upload or the
    // request fails; the failed message comes back through the callback, and a second send with
    // that ID gets invalidParameters.
    V2TimMessage message = createdMessages.take(id);
    message.cloudCustomData = cloudCustomData;
    message.localCustomData = localCustomData;
    QJsonObject target{{QStringLiteral("cloudCustomData"), cloudCustomData}};
    // The group wins when both are given; the receiver is then left out of the request.
    if (!groupID.isEmpty())
        target.insert(QStringLiteral("groupID"), groupID);
    else
        target.insert(QStringLiteral("receiver"), receiver);
    // A new picture has no imageList and a new video has an empty videoUrl, so both take the
    // upload route. Text and custom messages have neither element and go out directly.
    const bool media = (message.imageElem && !message.imageElem->imageList) || (message.videoElem && message.videoElem->videoUrl.isEmpty());
    if (media)
        m_client->uploadThenSend(message, target, std::move(done), context);
    else
        m_client->sendPrepared(message, target, std::move(done), context);
}

// The answer to a send: the message as the service stored it, or the message marked failed.
void V2TIMManager::sendPrepared(V2TimMessage message, QJsonObject args, ImValueDone<V2TimMessage> done, QObject *context)
{
    // The element's fields are merged into the target's arguments; insert replaces, so on an equal
    // key the element's value would win.
    const QJsonObject element = elementArgs(message);
    for (auto it = element.begin(); it != element.end(); ++it)
        args.insert(it.key(), it.value());
    // The callback is tied to the context before the request leaves, so an answer arriving after
    // the context has gone is dropped.
    auto reach = TNLifetime::guarded(context, [done](const V2TimValueCallback<V2TimMessage> &r) {
        if (done)
            done(r);
    });
    m_connection->request(QStringLiteral("sendMessage"), args, [reach, message](const ImAnswer &a) {
        if (a.code != 0) {
            // Unlike call, which gives no data on an error, a failed send hands back the message
            // so that the caller can show it as failed.
            V2TimMessage failed = message;
            failed.status = V2TIM_MSG_STATUS_SEND_FAIL;
            reach(V2TimValueCallback<V2TimMessage>{a.code, a.desc, failed});
            return;
        }
        // The ImWire prefix is needed because the captured variable message hides the function of
        // that name.
        V2TimMessage sent = ImWire::message(a.data.toObject());
        // The creation ID is put back over whatever the answer gave, so the caller can match the
        // sent message to the one it created. The custom data and file paths below are likewise
        // restored from the client's copy. Each element is tested on both sides, since reading an
        // empty optional is undefined.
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
    // Uploads finish later, possibly after the client has been destroyed; the QPointer then reads
    // null and the callbacks stop before touching it.
    QPointer<V2TIMManager> self(this);
    // Captures the message as it is now, before any upload. If a video uploads but its snapshot
    // fails, the message handed back therefore still has an empty videoUrl.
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
    // Relies on sendMessage coming here only with a picture or a video: without an imageElem,
    // videoElem is read unchecked.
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
            V2TimImage image = ImWire::image(data);
            image.localUrl = message.imageElem->path;
            // A single entry holding the uploaded image, with its local path kept beside it.
            message.imageElem->imageList = QList<V2TimImage>{image};
            self->sendPrepared(message, target, done, context);
            return;
        }
        message.videoElem->videoUrl = ImWire::text(data, "url");
        message.videoElem->UUID = message.videoElem->videoUrl;
        message.videoElem->videoSize = int(ImWire::number(data, "size"));
        const QString snapshot = message.videoElem->snapshotPath;
        // The snapshot is optional. With no path, or with a file that has gone since creation, the
        // video is sent without snapshot details instead of failing.
        if (snapshot.isEmpty() || !QFileInfo(snapshot).isFile()) {
            self->sendPrepared(message, target, done, context);
            return;
        }
        // Started from inside the first upload's callback, so the copy captured here already
        // carries the video's address. The message is sent once both files are up.
        ImUpload::upload(url, self->m_loginUser, self->m_userSig, snapshot, self,
                         [self, message, target, done, context, failed](int code, const QString &desc, const QJsonObject &data) mutable {
            if (!self)
                return;
            if (code != 0) {
                // A snapshot that exists but cannot be uploaded fails the whole send, even though
                // the video itself went up.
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

// Looks up one ID with the list operation and narrows the answer: an error is passed on, an empty
// list becomes notFound, otherwise the first message is returned.
void V2TIMMessageManager::getMessageOnlineUrl(const QString &msgID, ImValueDone<V2TimMessage> done, QObject *context)
{
    m_client->call(QStringLiteral("findMessages"), {{QStringLiteral("msgIDList"), QJsonArray{msgID}}},
                   ImValueDone<QList<V2TimMessage>>([done](const V2TimValueCallback<QList<V2TimMessage>> &r) {
                       // The wrapper around done is itself never empty, so the emptiness checks in
                       // call cannot catch a missing callback; it has to be tested here.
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
    // Run ahead of the argument check so that a client that is not ready reports that first. call
    // repeats the check.
    if (!m_client->guard(done, context))
        return;
    // The two isEmpty results are equal when both IDs are given or both are missing, and either
    // case is refused. A user with no group compares false with true and passes. A count of zero
    // or less gets the same answer.
    if (userID.isEmpty() == groupID.isEmpty() || count <= 0) {
        m_client->answer(done, context, V2TimValueCallback<QList<V2TimMessage>>{ImCode::invalidParameters, QStringLiteral("give either a user or a group"), std::nullopt});
        return;
    }
    // Pages are capped at 100: a count of 250 asks for 100, a count of 20 stays 20. A caller
    // wanting more must page on with lastMsgID, and must not take a page shorter than its own
    // count for the end of the history.
    QJsonObject args{{QStringLiteral("count"), qMin(count, 100)}};
    args.insert(groupID.isEmpty() ? QStringLiteral("userID") : QStringLiteral("groupID"), groupID.isEmpty() ? userID : groupID);
    if (!lastMsgID.isEmpty())
        args.insert(QStringLiteral("lastMsgID"), lastMsgID);
    m_client->call(QStringLiteral("getHistoryMessageList"), args, std::move(done), context, [](const QJsonValue &v) { return messages(v); });
}

void V2TIMMessageManager::revokeMessage(const QString &msgID, const QString &, ImDone done, QObject *context)
{
    m_client->callPlain(QStringLiteral("revokeMessage"), {{QStringLiteral("msgID"), msgID}}, std::move(done), context);
}

void V2TIMMessageManager::findMessages(const QStringList &msgIDs, ImValueDone<QList<V2TimMessage>> done, QObject *context)
{
    m_client->call(QStringLiteral("findMessages"), {{QStringLiteral("msgIDList"), toArray(msgIDs)}}, std::move(done), context,
                   [](const QJsonValue &v) { return messages(v); });
}

void V2TIMMessageManager::searchLocalMessages(const V2TimMessageSearchParam &param,
                                              ImValueDone<V2TimMessageSearchResult> done, QObject *context)
{
    // Despite the method's name the search is done by the service, so it needs a connection and a
    // sign-in like the other calls.
    const QJsonObject args{{QStringLiteral("conversationID"), param.conversationID},
                           {QStringLiteral("keywordList"), toArray(param.keywordList)},
                           {QStringLiteral("matchType"), param.keywordListMatchType}};
    m_client->call(QStringLiteral("searchMessages"), args, std::move(done), context, [](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        V2TimMessageSearchResult result;
        // The total is the service's own figure and is not computed from the items below. A
        // missing items array reads as empty, giving a result without entries.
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
    m_client->callPlain(QStringLiteral("markC2CMessageAsRead"), {{QStringLiteral("userID"), userID}}, std::move(done), context);
}

void V2TIMMessageManager::markGroupMessageAsRead(const QString &groupID, ImDone done, QObject *context)
{
    m_client->callPlain(QStringLiteral("markGroupMessageAsRead"), {{QStringLiteral("groupID"), groupID}}, std::move(done), context);
}

void V2TIMMessageManager::clearC2CHistoryMessage(const QString &userID, ImDone done, QObject *context)
{
    m_client->callPlain(QStringLiteral("clearC2CHistoryMessage"), {{QStringLiteral("userID"), userID}}, std::move(done), context);
}

void V2TIMMessageManager::setC2CReceiveMessageOpt(const QStringList &userIDs, int opt, ImDone done, QObject *context)
{
    // One option value is applied to all the users in the list.
    m_client->callPlain(QStringLiteral("setC2CReceiveMessageOpt"), {{QStringLiteral("userIDList"), toArray(userIDs)}, {QStringLiteral("opt"), opt}},
                        std::move(done), context);
}

void V2TIMMessageManager::getC2CReceiveMessageOpt(const QStringList &userIDs, ImValueDone<QList<QPair<QString, int>>> done,
                                                  QObject *context)
{
    m_client->call(QStringLiteral("getC2CReceiveMessageOpt"), {{QStringLiteral("userIDList"), toArray(userIDs)}}, std::move(done), context,
                   [](const QJsonValue &v) {
                       // The pairs follow the order of the service's answer, so match them by user
                       // ID and not by position in userIDs. Data that is not an array gives an
                       // empty list.
                       QList<QPair<QString, int>> out;
                       for (const QJsonValue &item : v.toArray())
                           out.append({text(item.toObject(), "userID"), int(number(item.toObject(), "opt"))});
                       return out;
                   });
}
