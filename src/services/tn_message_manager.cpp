#include "tn_message_manager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QTimer>

#include "models/ai_message.h"
#include "models/character_id.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "framework/tn_lifetime.h"
#include "message_media_source.h"
#include "services/link/im_failure_text.h"
#include "services/session/database_service.h"
#include "ui/tn_toast.h"

namespace {
const QString kUnreadKey = AIMessageFormat::unreadStoreKey;
constexpr int kMaxGalleryPictures = 5;

// A delegate as it was when a send step began; empty once its controller is gone.
struct DelegateRef {
    QPointer<QObject> owner;
    TNMessageManagerMixin *delegate = nullptr;
    TNMessageManagerMixin *get() const { return owner ? delegate : nullptr; }
};
}

TNMessageManager *TNMessageManager::instance()
{
    static TNMessageManager *manager = [] {
        auto *made = new TNMessageManager(V2TIMManager::instance(), &ImSessionBridge::shared());
        made->setMediaSource(std::make_shared<TNPickerMediaSource>());
        return made;
    }();
    return manager;
}

TNMessageManager *TNMessageManager::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

TNMessageManager::TNMessageManager(V2TIMManager *client, ImSessionBridge *session, QObject *parent)
    : QObject(parent), m_client(client), m_session(session)
{
    m_unreadWrite = new QTimer(this);
    m_unreadWrite->setSingleShot(true);
    m_unreadWrite->setInterval(kUnreadWriteDelayMs);
    connect(m_unreadWrite, &QTimer::timeout, this, &TNMessageManager::flushUnreadFlags);
    // Changes still waiting are stored before the program ends.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &TNMessageManager::flushUnreadFlags);
}

TNMessageManager::~TNMessageManager()
{
    flushUnreadFlags();
}

// ---------------------------------------------------------------- unread flags

// The user whose flags these are: the signed-in user, when the ID is a plain number (it becomes
// part of a preference key); nobody otherwise.
QString TNMessageManager::unreadOwnerNow() const
{
    const QString user = m_session ? m_session->userID() : QString();
    return CharacterId::read(user) ? user : QString();
}

TNMessageManager *TNMessageManager::init()
{
    const QString owner = unreadOwnerNow();
    if (m_isInit && owner == m_unreadOwner)
        return this;
    // Another user signed in: what the previous one changed goes under the previous one's key.
    flushUnreadFlags();
    m_isInit = true;
    m_unreadOwner = owner;
    m_unreadStorage.clear();
    if (owner.isEmpty())
        return this; // nobody signed in: nothing is read, and nothing will be stored
    std::optional<QJsonObject> stored = SharedPreferencesTool::getObject(AIMessageFormat::unreadStoreKeyOf(owner));
    if (!stored) {
        // The flags of an earlier version, kept once for the whole installation: the first user
        // to sign in takes them over, and nobody after.
        stored = SharedPreferencesTool::getObject(kUnreadKey);
        if (stored) {
            m_unreadPending = true;
            SharedPreferencesTool::remove(kUnreadKey);
        }
    }
    const QJsonObject flags = stored.value_or(QJsonObject());
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        if (it.value().isBool())
            m_unreadStorage.insert(it.key(), it.value().toBool());
    }
    if (m_unreadPending)
        m_unreadWrite->start();
    return this;
}

bool TNMessageManager::unreadFlag(const QString &key)
{
    return init()->m_unreadStorage.value(key, false);
}

QMap<QString, bool> TNMessageManager::unreadStorage()
{
    return init()->m_unreadStorage;
}

void TNMessageManager::changeUnreadItem(const QString &key, bool flag)
{
    init();
    const auto it = m_unreadStorage.constFind(key);
    if (it != m_unreadStorage.cend() && it.value() == flag)
        return;
    m_unreadStorage.insert(key, flag);
    m_unreadPending = true;
    // Every message of a busy conversation changes a flag; the whole map is written once for all
    // the changes of a short while.
    if (!m_unreadWrite->isActive())
        m_unreadWrite->start();
}

void TNMessageManager::flushUnreadFlags()
{
    m_unreadWrite->stop();
    if (!m_unreadPending)
        return;
    m_unreadPending = false;
    if (m_unreadOwner.isEmpty())
        return;
    QJsonObject json;
    for (auto it = m_unreadStorage.begin(); it != m_unreadStorage.end(); ++it)
        json.insert(it.key(), it.value());
    SharedPreferencesTool::putObject(AIMessageFormat::unreadStoreKeyOf(m_unreadOwner), json);
}

// ---------------------------------------------------------------- current chat

// The newest chat whose page is still there.
const TNMessageManager::Chat &TNMessageManager::top() const
{
    static const Chat none;
    for (auto it = m_chats.crbegin(); it != m_chats.crend(); ++it) {
        if (!it->hasOwner || it->owner)
            return *it;
    }
    return none;
}

int TNMessageManager::openChatCount() const
{
    return int(std::count_if(m_chats.begin(), m_chats.end(), [](const Chat &c) { return !c.hasOwner || c.owner; }));
}

TNMessageManager::Chat *TNMessageManager::topForEdit()
{
    for (auto it = m_chats.rbegin(); it != m_chats.rend(); ++it) {
        if (!it->hasOwner || it->owner)
            return &*it;
    }
    return nullptr;
}

TNMessageManager *TNMessageManager::enterChatWithUser(const QString &type, const QString &id, ChatKind, const QString &groupID,
                                                      const QString &, QObject *owner)
{
    // Chats whose page is gone leave the stack.
    m_chats.erase(std::remove_if(m_chats.begin(), m_chats.end(), [](const Chat &c) { return c.hasOwner && !c.owner; }),
                  m_chats.end());
    Chat chat;
    chat.type = type;
    chat.id = id;
    chat.groupID = groupID;
    chat.owner = owner;
    chat.hasOwner = owner != nullptr;
    m_chats.append(chat);
    emit currentChatChanged();
    markCurrentChatRead();
    return this;
}

void TNMessageManager::leaveChat(QObject *owner)
{
    m_chats.erase(std::remove_if(m_chats.begin(), m_chats.end(), [](const Chat &c) { return c.hasOwner && !c.owner; }),
                  m_chats.end());
    if (!m_chats.isEmpty()) {
        int index = int(m_chats.size()) - 1;
        if (owner) {
            index = -1;
            for (int i = int(m_chats.size()) - 1; i >= 0; --i) {
                if (m_chats.at(i).owner == owner) {
                    index = i;
                    break;
                }
            }
        }
        if (index >= 0)
            m_chats.removeAt(index);
    }
    setShowBottomView(false);
    setShowEmojisView(false);
    emit currentChatChanged();
    // The chat beneath is in view again: what arrived for it while covered is read now.
    if (openChatCount() > 0)
        markCurrentChatRead();
}

void TNMessageManager::markCurrentChatRead()
{
    if (openChatCount() == 0)
        return;
    const Chat &chat = top();
    if (!chat.groupID.isEmpty()) {
        if (m_client)
            m_client->getMessageManager()->markGroupMessageAsRead(chat.groupID, {}, this);
        emit conversationRead(QStringLiteral("group"), chat.groupID);
        return;
    }
    if (chat.id.isEmpty() || chat.type.isEmpty())
        return;
    if (chat.type == QLatin1String("user") && m_client)
        m_client->getMessageManager()->markC2CMessageAsRead(chat.id, {}, this);
    changeUnreadItem(AIMessageFormat::unreadKey(chat.type, chat.id), false);
    emit conversationRead(chat.type, chat.id);
}

void TNMessageManager::messageArrived(const V2TimMessage &message)
{
    if (openChatCount() == 0)
        return;
    const Chat &chat = top();
    const QString groupID = message.groupID.trimmed();
    if (!groupID.isEmpty()) {
        if (groupID == chat.groupID)
            markCurrentChatRead();
        return;
    }
    if (chat.groupID.isEmpty() && chat.type == QLatin1String("user") && !message.isSelf && message.sender == chat.id)
        markCurrentChatRead();
}

bool TNMessageManager::isReadingGroup(const QString &groupID) const
{
    return !groupID.isEmpty() && openChatCount() > 0 && top().groupID == groupID;
}

void TNMessageManager::setDelegate(QObject *owner, TNMessageManagerMixin *delegate)
{
    Chat *chat = topForEdit();
    if (!chat)
        return;
    chat->delegateOwner = owner;
    chat->delegate = owner ? delegate : nullptr;
}

TNMessageManagerMixin *TNMessageManager::delegate() const
{
    const Chat &chat = top();
    return chat.delegateOwner ? chat.delegate : nullptr;
}

void TNMessageManager::setCustomInfo(const QMap<QString, QString> &info)
{
    if (Chat *chat = topForEdit())
        chat->customInfo = info;
}

void TNMessageManager::setNickName(const std::optional<QString> &name)
{
    if (Chat *chat = topForEdit())
        chat->nickName = name;
}

QList<TNV2MessagModelPtr> TNMessageManager::msgListData() const
{
    TNMessageManagerMixin *d = delegate();
    return d ? d->msgListData() : QList<TNV2MessagModelPtr>();
}

QString TNMessageManager::customInfoJson() const
{
    QJsonObject json;
    const QMap<QString, QString> info = customInfo();
    for (auto it = info.begin(); it != info.end(); ++it)
        json.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// ---------------------------------------------------------------- panels

void TNMessageManager::setShowBottomView(bool value)
{
    if (value == m_showBottomView)
        return;
    m_showBottomView = value;
    emit showBottomViewChanged();
}

void TNMessageManager::setShowEmojisView(bool value)
{
    if (value == m_showEmojisView)
        return;
    m_showEmojisView = value;
    emit showEmojisViewChanged();
}

void TNMessageManager::showOrHideemojisView()
{
    if (TNMessageManagerMixin *d = delegate())
        d->textEditingFocusNode()->unfocus();
    setShowBottomView(false);
    setShowEmojisView(!m_showEmojisView);
    QTimer::singleShot(500, this, [this] {
        if (!m_showEmojisView) {
            if (TNMessageManagerMixin *d = delegate())
                d->textEditingFocusNode()->requestFocus();
        }
    });
}

void TNMessageManager::showOrHidebottomView()
{
    if (TNMessageManagerMixin *d = delegate())
        d->textEditingFocusNode()->unfocus();
    setShowEmojisView(false);
    setShowBottomView(!m_showBottomView);
    QTimer::singleShot(500, this, [this] {
        if (!m_showBottomView) {
            if (TNMessageManagerMixin *d = delegate())
                d->textEditingFocusNode()->requestFocus();
        }
    });
}

// ---------------------------------------------------------------- sending

void TNMessageManager::afterCreate(const V2TimValueCallback<V2TimMsgCreateInfoResult> &created, bool notifyFinished)
{
    if (created.code != 0 || !created.data || !created.data->messageInfo) {
        TNToast::showText(ImFailureText::forUser(created.code, created.desc));
        return;
    }
    if (notifyFinished) {
        if (TNMessageManagerMixin *d = delegate())
            d->sendTextOrAtOrRePlayMsgCreateMsgFinished();
    }
    V2TimMessage message = *created.data->messageInfo;
    message.id = created.data->id;
    sendMsg(message);
}

void TNMessageManager::sendTextMsg(const QString &text, const QStringList &atUserIDs)
{
    TNMessageManagerMixin *d = delegate();
    if (!d || !m_client)
        return;
    if (!d->beforeSendMsgBeforeCreateMsg())
        return;
    auto done = [this](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) { afterCreate(created, true); };
    if (!atUserIDs.isEmpty())
        m_client->getMessageManager()->createTextAtMessage(text, atUserIDs, done, this);
    else
        m_client->getMessageManager()->createTextMessage(text, done, this);
}

void TNMessageManager::sendReplyMsg(const QString &text, const QString &extension)
{
    if (!m_client)
        return;
    m_client->getMessageManager()->createCustomMessage(text, QString(), extension,
                                                       [this](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
        afterCreate(created, true);
    }, this);
}

void TNMessageManager::sendImagesMsg(bool fromCamera)
{
    TNMessageManagerMixin *d = delegate();
    if (!d || !m_client)
        return;
    if (!d->beforeSendMsgBeforeCreateMsg())
        return;
    setShowBottomView(false);
    if (!m_media)
        return;
    QPointer<TNMessageManager> self(this);
    m_media->pickImages(fromCamera, fromCamera ? 1 : kMaxGalleryPictures, [self, fromCamera](const QStringList &files) {
        if (!self)
            return;
        const QStringList chosen = files.mid(0, fromCamera ? 1 : kMaxGalleryPictures);
        for (const QString &file : chosen)
            self->sendImageMsg(file);
    });
}

void TNMessageManager::sendImageFiles(const QStringList &files)
{
    TNMessageManagerMixin *d = delegate();
    if (!d || !m_client || files.isEmpty())
        return;
    if (!d->beforeSendMsgBeforeCreateMsg())
        return;
    for (const QString &file : files.mid(0, kMaxGalleryPictures))
        sendImageMsg(file);
}

void TNMessageManager::sendImageMsg(const QString &file)
{
    if (file.isEmpty() || !m_client)
        return;
    m_client->getMessageManager()->createImageMessage(file, [this](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
        if (created.code != 0 || !created.data || !created.data->messageInfo) {
            TNToast::showText(ImFailureText::forUser(created.code, created.desc));
            return;
        }
        V2TimMessage message = *created.data->messageInfo;
        message.id = created.data->id;
        sendMsg(message);
    }, this);
}

void TNMessageManager::sendVideoMsg(bool fromCamera)
{
    setShowBottomView(false);
    TNMessageManagerMixin *d = delegate();
    if (!d || !m_client)
        return;
    if (!d->beforeSendMsgBeforeCreateMsg())
        return;
    if (!m_media)
        return;
    QPointer<TNMessageManager> self(this);
    std::shared_ptr<TNMessageMediaSource> media = m_media;
    media->pickVideo(fromCamera, [self, media](std::optional<QString> video) {
        if (!self || !video || video->isEmpty())
            return;
        const QString path = *video;
        media->makeThumbnail(path, 200, 75, [self, media, path](std::optional<QString> thumbnail) {
            if (!self || !thumbnail)
                return;
            const QString snapshot = *thumbnail;
            media->videoDuration(path, [self, path, snapshot](std::optional<double> seconds) {
                if (!self || !self->m_client)
                    return;
                const QString name = QFileInfo(path).fileName();
                const int dot = int(name.lastIndexOf(QLatin1Char('.')));
                const QString type = dot >= 0 ? name.mid(dot + 1) : name;
                // Whole seconds, rounded to the nearest; an unreadable duration counts as 0.
                const int duration = seconds && *seconds > 0 ? int(std::lround(*seconds)) : 0;
                self->m_client->getMessageManager()->createVideoMessage(path, type, duration, snapshot,
                                                                        [self](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
                    if (!self)
                        return;
                    if (created.code != 0 || !created.data || !created.data->messageInfo) {
                        TNToast::showText(ImFailureText::forUser(created.code, created.desc));
                        return;
                    }
                    V2TimMessage message = *created.data->messageInfo;
                    message.id = created.data->id;
                    self->sendMsg(message);
                }, self);
            });
        });
    });
}

QString TNMessageManager::conversationKey(const QString &id, const QString &groupID)
{
    return groupID.isEmpty() ? QStringLiteral("c2c_") + id : QStringLiteral("group_") + groupID;
}

QList<TNV2MessagModelPtr> TNMessageManager::keptFailedSends(const QString &conversation) const
{
    QList<TNV2MessagModelPtr> records;
    const auto kept = TNDatabaseService::instance()->failedSends(conversation);
    for (const auto &[creationID, text] : kept.value) {
        const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
        std::optional<TNV2MessagModel> record = TNV2MessagModel::fromJson(json);
        if (!record) {
            Log::d(QStringLiteral("a kept unsent message could not be read; left out"));
            continue;
        }
        record->status = V2TIM_MSG_STATUS_SEND_FAIL;
        record->localID = creationID;
        records.append(std::make_shared<TNV2MessagModel>(std::move(*record)));
    }
    return records;
}

void TNMessageManager::forgetFailedSend(const TNV2MessagModel &record)
{
    if (!record.localID.isEmpty())
        TNDatabaseService::instance()->dropFailedSend(record.localID);
}

void TNMessageManager::sendMsg(V2TimMessage message, std::function<void(bool)> done)
{
    message.cloudCustomData = customInfoJson();
    const Chat chat = top();
    DelegateRef ref{chat.delegateOwner, chat.delegate};
    // A message that cannot be sent is kept under its chat, with its text, to be sent again.
    const QString conversation = conversationKey(chat.id, chat.groupID);
    QPointer<TNMessageManager> self(this);
    transferMsg(message, [self, ref, message, conversation, done](TNV2MessagModel converted) {
        if (!self || !self->m_client)
            return;
        auto record = std::make_shared<TNV2MessagModel>(std::move(converted));
        record->localID = message.id;
        if (TNMessageManagerMixin *d = ref.get())
            d->beforeSendMsgNotSpacialHandle(record);
        // The chat and its custom data are read when the message reaches this step.
        const QString customData = self->customInfoJson();
        self->m_client->getMessageManager()->sendMessage(
            message.id, self->id(), self->groupID(), customData, QString(), V2TimOfflinePushInfo{},
            [ref, record, conversation, done](const V2TimValueCallback<V2TimMessage> &sent) {
                if (sent.code != 0) {
                    record->status = V2TIM_MSG_STATUS_SEND_FAIL;
                    if (!record->localID.isEmpty()) {
                        const QString text = QString::fromUtf8(QJsonDocument(record->toJson()).toJson(QJsonDocument::Compact));
                        const auto kept = TNDatabaseService::instance()->keepFailedSend(
                            conversation, record->localID, text, record->time.value_or(TNClock::nowMs()));
                        if (!kept.ok)
                            Log::d(QStringLiteral("an unsent message could not be kept: ") + kept.error);
                    }
                    if (TNMessageManagerMixin *d = ref.get())
                        d->sendMsgFailed(sent.code, sent.desc);
                    if (done)
                        done(false);
                    return;
                }
                if (sent.data) {
                    record->msgID = sent.data->msgID;
                    record->status = sent.data->status.value_or(V2TIM_MSG_STATUS_SEND_SUCC);
                    record->msgFromWebInsrance = sent.data->messageFromWeb;
                    if (sent.data->timestamp.value_or(0) > 0)
                        record->time = *sent.data->timestamp * 1000;
                    QString image;
                    if (sent.data->imageElem && sent.data->imageElem->imageList && !sent.data->imageElem->imageList->isEmpty())
                        image = sent.data->imageElem->imageList->first().url;
                    const QString video = sent.data->videoElem ? sent.data->videoElem->videoUrl : QString();
                    if (!image.trimmed().isEmpty())
                        record->mediaUrl = image;
                    else if (!video.trimmed().isEmpty())
                        record->mediaUrl = video;
                }
                if (TNMessageManagerMixin *d = ref.get())
                    d->sendMsgSuccess(false, record);
                if (done)
                    done(true);
            },
            self);
    }, this);
}

// ---------------------------------------------------------------- conversion

void TNMessageManager::transferMsg(const V2TimMessage &message, std::function<void(TNV2MessagModel)> done, QObject *context)
{
    if (!done)
        return;
    const auto profile = m_session->profile();
    const bool own = message.sender.trimmed().isEmpty();
    TNV2MessagModel r;
    r.time = message.timestamp.value_or(0) * 1000;
    QString name;
    if (own) {
        const auto override = top().nickName;
        name = override ? *override : profile ? profile->name : QString();
    } else {
        name = message.nameCard.trimmed().isEmpty() ? message.nickName : message.nameCard;
    }
    const QString senderID = own ? (profile ? profile->userID : QString()) : message.sender;
    const QString avatar = own ? (profile ? profile->avatar : QString()) : message.faceUrl;
    r.msgID = message.msgID;
    r.status = message.status.value_or(0);
    r.itemType = message.elemType;
    r.cloudCustomData = message.cloudCustomData;
    r.msgCustomInfo = message.cloudCustomData;
    r.revokerInfo = message.revokerInfo;
    r.msgFromWebInsrance = message.messageFromWeb;
    r.userID = message.sender;
    r.nickName = name;
    r.sender = senderID;
    r.avatar = avatar;

    switch (message.elemType) {
    case V2TIM_ELEM_TYPE_CUSTOM:
        r.content = message.customElem ? message.customElem->data : QString();
        r.replyMsg = message.customElem ? std::optional<QString>(message.customElem->extension) : std::nullopt;
        break;
    case V2TIM_ELEM_TYPE_IMAGE: {
        if (message.imageElem && !message.imageElem->path.isEmpty())
            r.content = message.imageElem->path;
        const auto &list = message.imageElem ? message.imageElem->imageList : std::nullopt;
        if (list && !list->isEmpty()) {
            r.mediaUrl = list->first().url;
            r.imageWidth = list->first().width;
            r.imageHeight = list->first().height;
        } else {
            r.mediaUrl = QStringLiteral("[Pic]");
        }
        // One's own picture before it is uploaded: its size comes from the file itself, so the
        // bubble has the picture's own size and aspect, as the receiver will see it.
        if ((own || message.isSelf) && (!r.imageWidth || *r.imageWidth <= 0) && message.imageElem
            && !message.imageElem->path.isEmpty()) {
            QImageReader reader(message.imageElem->path);
            QSize size = reader.size();
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                size.transpose();
            if (size.isValid()) {
                r.imageWidth = size.width();
                r.imageHeight = size.height();
            }
        }
        break;
    }
    case V2TIM_ELEM_TYPE_GROUP_TIPS: {
        const auto &tips = message.groupTipsElem;
        r.content = tips && !tips->memberList.isEmpty()
                        ? QString::fromUtf8(QJsonDocument(tips->memberList.first().toJson()).toJson(QJsonDocument::Compact))
                        : QString();
        r.replyMsg = tips && !tips->memberChangeInfoList.isEmpty()
                         ? QString::fromUtf8(QJsonDocument(tips->memberChangeInfoList.first().toJson()).toJson(QJsonDocument::Compact))
                         : QString();
        r.avatar = QString();
        r.sender = QString();
        r.nickName = QString();
        break;
    }
    case V2TIM_ELEM_TYPE_VIDEO: {
        const V2TimVideoElem video = message.videoElem.value_or(V2TimVideoElem());
        auto orVideo = [](const QString &value) { return value.isEmpty() ? QStringLiteral("[Video]") : value; };
        if (!video.videoUrl.trimmed().isEmpty()) {
            r.content = orVideo(video.snapshotUrl);
            r.mediaUrl = video.videoUrl;
        } else if (!video.localVideoUrl.trimmed().isEmpty() || !video.videoPath.trimmed().isEmpty()) {
            const QString local = video.localVideoUrl.trimmed().isEmpty() ? video.videoPath : video.localVideoUrl;
            const QString snapshot = video.localSnapshotUrl.isEmpty() ? video.snapshotPath : video.localSnapshotUrl;
            if (!snapshot.isEmpty())
                r.content = snapshot;
            r.mediaUrl = local;
        } else if (m_client) {
            const TNLifetime life(context);
            m_client->getMessageManager()->getMessageOnlineUrl(message.msgID, [r, video, done, life, orVideo](const V2TimValueCallback<V2TimMessage> &online) mutable {
                if (!life.isLive())
                    return;
                if (online.code == 0 && online.data && online.data->videoElem) {
                    r.content = orVideo(online.data->videoElem->snapshotUrl);
                    r.mediaUrl = online.data->videoElem->videoUrl;
                } else {
                    r.content = orVideo(video.snapshotUrl);
                    r.mediaUrl = video.videoUrl;
                }
                done(r);
            }, this);
            return;
        }
        break;
    }
    default:
        r.content = message.textElem ? message.textElem->text : QString();
        break;
    }
    done(r);
}
