#pragma once

// The state of one open group or topic chat and the configuration it is made from: history pages,
// mention tokens and targets, the mentions and replies still to jump to, messages that arrived
// while the user read older ones, the user's own mute and identity, the custom information every
// sent message carries, the members' roles for the name badges, and message reports.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "features/chatkit/chat_message_list.h"
#include "services/message_service.h"
#include "services/tn_message_manager.h"

// The route argument "community_chat_config" of group and topic chats.
struct CommunityChatConfig {
    QString groupID;
    QString topicID;
    QString topicName;
    QString faceUrl;
    bool isAllMute = false;
    std::optional<QStringList> atMeMsgIDs;
    std::optional<QStringList> replyMeMsgIDs;

    static CommunityChatConfig fromVariant(const QVariant &value);
    QVariantMap toVariant() const;
};

class CommunityChatPageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a chat page")
    Q_PROPERTY(QString faceUrl READ faceUrl NOTIFY headerChanged)
    Q_PROPERTY(QString topicName READ topicName NOTIFY headerChanged)
    Q_PROPERTY(bool cannotSpeak READ cannotSpeak NOTIFY cannotSpeakChanged)
    Q_PROPERTY(QStringList atMeMsgIDs READ atMeMsgIDs NOTIFY jumpListsChanged)
    Q_PROPERTY(QStringList replyMeMsgIDs READ replyMeMsgIDs NOTIFY jumpListsChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingChanged)
public:
    static constexpr int firstPageSize = 15;
    static constexpr int pageSize = 30;
    // At most this many mentions and replies wait behind the two tips.
    static constexpr int maxJumpIDs = 100;

    CommunityChatPageViewModel(const CommunityChatConfig &config, ChatMessageList *list, TNMessageService *service,
                               TNMessageManager *manager, QObject *parent = nullptr);

    // The sender's experience points for the "level" (the signed-in session's by default).
    void setExperience(qint64 exp) { m_exp = exp; }

    // ---- making the state
    void initialDatas();
    // Reads the user's own member record in the community (topic chats).
    void checkSelfRemark(std::function<void()> done = {});

    // ---- history: one older page (15 first, then 30); `done` hears how many records came.
    void getHistoryMsg(bool isFirst, std::function<void(int)> done = {});
    void checkAtMeList();
    void checkReplyAtMeList();
    void removeJumpID(const QString &msgID);
    void takeLastAtMe(const QString &msgID);

    // ---- mentions
    void textEditingHandle(const QString &text);
    // A member chosen to mention; false when the user cannot speak or the token is already there.
    bool addAtTarget(const TNV2MessagModelPtr &message);
    // The user IDs of the mention tokens still in the text, in token order.
    QStringList mentionUserIDs() const;
    void clearMentions();

    // ---- events
    bool takesMessage(const V2TimMessage &message) const;
    void receive(const TNV2MessagModelPtr &record);
    void setScrolledUp(bool up);
    void muteChanged(const QString &groupID, const QList<V2TimGroupMemberChangeInfo> &changes);
    void attributesChanged(const QString &groupID, const QMap<QString, QString> &attributes);
    void dropBlocked();

    // ---- reports
    QString reportText(int row) const;
    static QString messageFormat(const TNV2MessagModel &message);
    void reportMessage(const TNV2MessagModelPtr &message, int row);

    // ---- members' roles for the badges: asked once per sender
    void lookUpMembers(const QList<TNV2MessagModelPtr> &records);

    const CommunityChatConfig &config() const { return m_config; }
    QString faceUrl() const { return m_faceUrl; }
    QString topicName() const { return m_topicName; }
    QString topicID() const { return m_topicID; }
    QString groupID() const { return m_groupID; }
    bool isManager() const { return m_isManager; }
    bool isAnnouncementTopic() const { return m_isAnnouncementTopic; }
    bool cannotSpeak() const { return m_cannotSpeak; }
    QString oldestMsgID() const { return m_oldestMsgID; }
    void setOldestMsgID(const QString &id) { m_oldestMsgID = id; }
    QStringList atMeMsgIDs() const { return m_atMeMsgIDs; }
    QStringList replyMeMsgIDs() const { return m_replyMeMsgIDs; }
    QStringList atNames() const { return m_atNames; }
    QList<TNV2MessagModelPtr> atTargets() const { return m_atTargets; }
    int pendingCount() const { return int(m_pending.size()); }
    bool isScrolledUp() const { return m_scrolledUp; }
    qint64 muteUntil() const { return m_muteUntil; }
    QMap<QString, QString> customInfo() const { return m_customInfo; }
    std::optional<QString> selfShowName() const { return m_selfShowName; }

signals:
    void headerChanged();
    void cannotSpeakChanged();
    void jumpListsChanged();
    void pendingChanged();

private:
    QString selfID() const;
    // The group whose member events concern this chat: the community's, or a group chat's own.
    QString ownGroup() const;
    void setCannotSpeak(bool value);
    void pushCustomInfo();
    QStringList withoutNewest(const std::optional<QStringList> &ids) const;

    CommunityChatConfig m_config;
    QPointer<ChatMessageList> m_list;
    QPointer<TNMessageService> m_service;
    QPointer<TNMessageManager> m_manager;
    std::optional<qint64> m_exp;
    QString m_oldestMsgID;
    QString m_faceUrl;
    QString m_topicName;
    QString m_topicID;
    QString m_groupID;
    bool m_isManager = false;
    bool m_isAnnouncementTopic = false;
    std::optional<QString> m_selfShowName;
    bool m_cannotSpeak = false;
    QList<TNV2MessagModelPtr> m_atTargets;
    QStringList m_atNames;
    QRegularExpression m_atPattern{QStringLiteral("@\\S+")};
    QStringList m_atMeMsgIDs;
    QStringList m_replyMeMsgIDs;
    QList<TNV2MessagModelPtr> m_pending;
    bool m_scrolledUp = false;
    qint64 m_muteUntil = 0;
    QMap<QString, QString> m_customInfo;
    QSet<QString> m_askedMembers;
};
