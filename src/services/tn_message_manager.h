#pragma once

// The message manager: which chat is open, the send pipeline of chats with people, groups and
// topics (text, mentions, replies, pictures, videos), the conversion of instant messages into
// chat records, the per-conversation unread flags and the input bar's panel toggles. The open
// chat page is the manager's delegate.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "platform/im/im_manager.h"
#include "im_session_bridge.h"
#include "tn_message_manager_mixin.h"
#include "tn_v2_message_model.h"

class QQmlEngine;
class QJSEngine;

// Where pictures and videos come from: a picker, a thumbnail maker and a metadata reader. The
// program sets its own; tests set a double. Every answer may come later.
class TNMessageMediaSource
{
public:
    virtual ~TNMessageMediaSource() = default;
    // Local paths of the pictures taken or picked (camera: at most one).
    virtual void pickImages(bool fromCamera, int maxCount, std::function<void(QStringList)> done) = 0;
    // The local path of the video taken or picked; none when the user picked nothing.
    virtual void pickVideo(bool fromCamera, std::function<void(std::optional<QString>)> done) = 0;
    // A thumbnail file of the video's first frame, at most `maxHeight` pixels high; none when
    // none could be made.
    virtual void makeThumbnail(const QString &videoPath, int maxHeight, int quality,
                               std::function<void(std::optional<QString>)> done) = 0;
    // The video's duration in seconds; none when unreadable.
    virtual void videoDuration(const QString &videoPath, std::function<void(std::optional<double>)> done) = 0;
};

class TNMessageManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showBottomView READ showBottomView WRITE setShowBottomView NOTIFY showBottomViewChanged)
    Q_PROPERTY(bool showEmojisView READ showEmojisView WRITE setShowEmojisView NOTIFY showEmojisViewChanged)
    Q_PROPERTY(QString type READ type NOTIFY currentChatChanged)
    Q_PROPERTY(QString id READ id NOTIFY currentChatChanged)
    Q_PROPERTY(QString groupID READ groupID NOTIFY currentChatChanged)
public:
    enum class ChatKind { c2b, c2c, community, group };

    // The manager of the running program.
    static TNMessageManager *instance();
    static TNMessageManager *create(QQmlEngine *, QJSEngine *);
    // A manager on another client and session (tests: a second person).
    TNMessageManager(V2TIMManager *client, ImSessionBridge *session, QObject *parent = nullptr);
    ~TNMessageManager() override;

    V2TIMManager *client() const { return m_client; }
    void setMediaSource(std::shared_ptr<TNMessageMediaSource> source) { m_media = std::move(source); }

    // ---- unread flags: the signed-in user's own (each user's under a key of their own); while
    // nobody is signed in none are read or stored. Every call below follows a change of user.
    TNMessageManager *init();
    bool isInit() const { return m_isInit; }
    // Changes one flag. The flags are stored a moment later, together with every other change
    // made meanwhile (kUnreadWriteDelayMs); a flag set to what it already is stores nothing.
    void changeUnreadItem(const QString &key, bool flag);
    // Stores changed flags now (on quit, on sign-out); nothing when nothing changed.
    void flushUnreadFlags();
    static constexpr int kUnreadWriteDelayMs = 300;
    bool unreadFlag(const QString &key);
    QMap<QString, bool> unreadStorage();

    // ---- the current chat. Chats stack: a chat opened over another one becomes current, and
    // leaving it makes the one below current again with its own values.
    TNMessageManager *enterChatWithUser(const QString &type, const QString &id, ChatKind chatKind,
                                        const QString &groupID = QString(), const QString &communityID = QString(),
                                        QObject *owner = nullptr);
    // Leaves the chat of `owner` (wherever it is in the stack), or the top chat when none is given.
    void leaveChat(QObject *owner = nullptr);
    QString type() const { return top().type; }
    QString id() const { return top().id; }
    QString groupID() const { return top().groupID; }
    // The conversation a chat with people is kept under on this device: "c2c_" + the peer's ID,
    // or "group_" + the group's or topic's ID.
    static QString conversationKey(const QString &id, const QString &groupID);
    // The messages of the conversation that could not be sent, kept on this device with their
    // text (oldest first), as failed records that can be sent again.
    QList<TNV2MessagModelPtr> keptFailedSends(const QString &conversation) const;
    // A kept failed message is sent again: it is kept no longer (the new send keeps its own).
    void forgetFailedSend(const TNV2MessagModel &record);
    int openChatCount() const;
    // The open chat page's controller.
    void setDelegate(QObject *owner, TNMessageManagerMixin *delegate);
    template <typename T>
    void setDelegate(T *controller) { setDelegate(controller, static_cast<TNMessageManagerMixin *>(controller)); }
    TNMessageManagerMixin *delegate() const;
    // The sender's community identity {"role", "level", "identity"}, sent as cloud custom data.
    QMap<QString, QString> customInfo() const { return top().customInfo; }
    void setCustomInfo(const QMap<QString, QString> &info);
    // The name given to the user's own messages in this chat (the community name card); without
    // one the signed-in profile's name at the time of conversion.
    std::optional<QString> nickName() const { return top().nickName; }
    void setNickName(const std::optional<QString> &name);
    QList<TNV2MessagModelPtr> msgListData() const;

    // ---- reading. The chat on top of the stack is the one the user reads: it is marked read on
    // the messaging side (one-to-one: the peer's conversation; group or topic: its group ID) and
    // its stored flag cleared when it becomes the top (entered, or uncovered by leaving the chat
    // above it) and again for every message that arrives for it while it is on top. Every
    // list that shows an unread mark hears `conversationRead`.
    void markCurrentChatRead();
    // A message arrived: marks it read when it belongs to the chat on top.
    void messageArrived(const V2TimMessage &message);
    // Whether the chat on top is the one of this group or topic ID.
    bool isReadingGroup(const QString &groupID) const;

    // ---- panels
    bool showBottomView() const { return m_showBottomView; }
    bool showEmojisView() const { return m_showEmojisView; }
    void setShowBottomView(bool value);
    void setShowEmojisView(bool value);
    Q_INVOKABLE void showOrHideemojisView();
    Q_INVOKABLE void showOrHidebottomView();

    // ---- sending
    void sendTextMsg(const QString &text, const QStringList &atUserIDs = {});
    void sendReplyMsg(const QString &text, const QString &extension);
    void sendImagesMsg(bool fromCamera);
    void sendVideoMsg(bool fromCamera);
    // Pictures the user dropped or pasted into the input (at most the first 5), sent like picked ones.
    void sendImageFiles(const QStringList &files);
    // A chat page sent a message to a person: the conversation list moves that person's row up
    // with the preview (time in seconds).
    void notifyConversationSent(const QString &peerID, const QString &preview, qint64 seconds, const QString &kind)
    {
        emit conversationSent(peerID, preview, seconds, kind);
    }

    // An AI chat page loaded its history: the conversation list shows its newest line (`preview`
    // "" for an empty chat; `seconds` 0 keeps the row's time), so a row describes what its chat shows.
    void notifyConversationShown(const QString &type, const QString &id, const QString &preview, qint64 seconds)
    {
        emit conversationShown(type, id, preview, seconds);
    }

    // ---- conversion. `done` runs before this returns unless the online addresses of a video
    // must be asked for.
    void transferMsg(const V2TimMessage &message, std::function<void(TNV2MessagModel)> done, QObject *context = nullptr);

private:
    struct Chat {
        QString type;
        QString id;
        QString groupID;
        QPointer<QObject> owner;
        bool hasOwner = false;
        QPointer<QObject> delegateOwner;
        TNMessageManagerMixin *delegate = nullptr;
        QMap<QString, QString> customInfo;
        std::optional<QString> nickName;
    };
    const Chat &top() const;
    Chat *topForEdit();
    void sendImageMsg(const QString &file);
    void sendMsg(V2TimMessage message, std::function<void(bool)> done = {});
    void afterCreate(const V2TimValueCallback<V2TimMsgCreateInfoResult> &created, bool notifyFinished);
    QString customInfoJson() const;
    QString unreadOwnerNow() const;

    QPointer<V2TIMManager> m_client;
    ImSessionBridge *m_session;
    std::shared_ptr<TNMessageMediaSource> m_media;
    bool m_isInit = false;
    QMap<QString, bool> m_unreadStorage;
    QString m_unreadOwner; // whose flags m_unreadStorage holds
    QTimer *m_unreadWrite = nullptr;
    bool m_unreadPending = false;
    QList<Chat> m_chats;
    bool m_showBottomView = false;
    bool m_showEmojisView = false;

signals:
    void showBottomViewChanged();
    void showEmojisViewChanged();
    void currentChatChanged();
    void conversationSent(const QString &peerID, const QString &preview, qint64 seconds, const QString &kind);
    // The user read a conversation: `type` "user", "bot", "scene" with the peer's ID, or "group"
    // with the group or topic ID.
    void conversationRead(const QString &type, const QString &id);
    void conversationShown(const QString &type, const QString &id, const QString &preview, qint64 seconds);
};
