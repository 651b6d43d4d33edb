#pragma once

#include <QHash>
#include <QSet>
#include <QPointer>
#include <functional>

#include "features/conversations/chat_list/conversation_rules.h"
#include "features/conversations/data/conversation_model.h"
#include "foundation/tn_clock.h"
#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

class AnnouncementController;

// The chats tab: one list that merges the conversations with people from instant messaging and
// the AI conversations that the service keeps, kept current by live events, with row actions.
class ChatListPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root page's binding")
    Q_PROPERTY(ConversationListModel *conversationList READ conversationList CONSTANT)
    Q_PROPERTY(ConversationFilterModel *roleList READ roleList CONSTANT)
    Q_PROPERTY(ConversationFilterModel *friendList READ friendList CONSTANT)
    Q_PROPERTY(bool hasUnreadFriendMessage READ hasUnreadFriendMessage NOTIFY hasUnreadFriendMessageChanged)
    Q_PROPERTY(bool hasFriendApplication READ hasFriendApplication NOTIFY hasFriendApplicationChanged)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(AnnouncementController *notices READ notices CONSTANT)
public:
    explicit ChatListPageController(QObject *parent = nullptr);
    ~ChatListPageController() override;

    ConversationListModel *conversationList() { return &m_model; }
    ConversationFilterModel *roleList() { return &m_roleList; }
    ConversationFilterModel *friendList() { return &m_friendList; }
    const QList<ConversationData> &rows() const { return m_model.rows(); }
    // The friends tab's dot: some row of that tab is unread and the tab is not the one shown.
    bool hasUnreadFriendMessage() const { return m_hasUnreadFriendMessage; }
    bool hasFriendApplication() const { return m_hasFriendApplication; }
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int index);
    AnnouncementController *notices() const;
    qreal scrollStartOffset() const { return m_scrollStartOffset; }

    // The 1 s suspension reads TNClock.
    bool isUpdateSuspended() const { return m_suspension.isSuspended(TNClock::nowMs()); }

    // Full reload; `done` runs when this reload ends (also when a newer one superseded it).
    void getConversationList(std::function<void()> done = {});
    Q_INVOKABLE void onRefresh() { getConversationList(); }
    Q_INVOKABLE void loadDataShowLoading();

    // The one entry that changes or adds a row (time in seconds).
    void updateConversation(const QString &botID, const QString &text, qint64 time, const QString &type, bool isSend = false);
    Q_INVOKABLE void setUnread(const QString &type, const QString &botID, bool unread);

    // Row actions, by the row's identity.
    Q_INVOKABLE void toChatPageView(const QString &botID, const QString &type);
    Q_INVOKABLE void pinItem(const QString &botID, const QString &type);
    Q_INVOKABLE void hideItem(const QString &botID, const QString &type);
    Q_INVOKABLE void deletItem(const QString &botID, const QString &type);
    Q_INVOKABLE void toAnnounceView();
    Q_INVOKABLE void toContactPage();
    // Scroll notifications of the lists: phase 0 start, 1 update, 2 end.
    Q_INVOKABLE void handleScrollNotification(bool vertical, int phase, qreal offset);

    // Instant-messaging events.
    void imRecivedMessage(const ImIncomingMessage &message);
    void imSendMessageCallback(const AiEcho &echo);
    void imLogout();
    void imLoginSuccessed();
    void imFriendApplicationListAdded();
    void imFriendListAdded();
    void imFriendListDeleted(const QStringList &userIDs);

    void performAsyncOperation(const QString &name, const QVariant &data) override;

signals:
    void hasUnreadFriendMessageChanged();
    void hasFriendApplicationChanged();
    void currentTabChanged();
    // Both pull-to-refresh lists end their refresh.
    void refreshFinished();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    void userConversationGet(quint64 generation, std::function<void(QList<ConversationData>)> next);
    void botConversationGet(quint64 generation, QList<ConversationData> rows, std::function<void(QList<ConversationData>)> next);
    void finishReload(quint64 generation, QList<ConversationData> rows);
    void handleAiReply(const ImIncomingMessage &message);
    void showNoticeDialog(const AiReply &reply);
    void checkFriendApplicationListCount();
    void updateFriendDot();
    // The user read a conversation (from whichever page opened it).
    void conversationRead(const QString &type, const QString &id);
    // An AI chat showed its history: its row takes the newest line.
    void conversationShown(const QString &type, const QString &id, const QString &preview, qint64 seconds);
    void removeRows(const QString &botID, const QString &type);
    void sortConversationList();
    void applyRowUpdate(int index, const QString &text, qint64 time, bool unread);
    int indexOf(const QString &botID, const QString &type) const;
    bool isCurrentChat(const QString &botID, const QString &type) const;
    void removeAiConversation(const QString &botID, const QString &type, const QString &deleteType);
    // The name and pictures of a user-made character or scene; empty when the service refused
    // (its text is shown).
    struct AiCard {
        QString name;
        QString avatar;
        QString bg;
    };
    void getCustomRoleInfo(const QString &id, std::function<void(const AiCard &)> done);
    void getSceneDataInfo(const QString &id, std::function<void(const AiCard &)> done);

    ConversationListModel m_model;
    ConversationFilterModel m_roleList;
    ConversationFilterModel m_friendList;
    bool m_hasUnreadFriendMessage = false;
    bool m_hasFriendApplication = false;
    int m_currentTab = 0;
    qreal m_scrollStartOffset = 0;
    UpdateSuspension m_suspension;
    quint64 m_reloadGeneration = 0;
    int m_reloadsInFlight = 0;
    // Rows changed by live events while a reload was running, laid over its result.
    QHash<QString, ConversationData> m_liveDuringReload;
    // Conversations read while a reload was running.
    QSet<QString> m_readDuringReload;
};

RouteBinding chatListPageBinding();
