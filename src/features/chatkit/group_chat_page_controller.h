#pragma once

// The base of the chats of many people (a messaging group of people, a community's topic):
// history (two pages at opening, blocked authors left out), live messages (held behind a bubble
// while the user reads older ones), text, mentions and replies, the send limit, the user's mute,
// revoking and reporting, and the jumps to messages that mention or answer the user. Each page
// adds its own kind of chat and what only it does.

#include <QtQml/qqmlregistration.h>

#include "features/chatkit/chat_page_controller.h"
#include "features/chatkit/community_chat_state.h"

class GroupChatPageController : public ChatPageController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a group chat page's controller")
    Q_PROPERTY(CommunityChatPageViewModel *vidwModel READ vidwModel NOTIFY vidwModelChanged)
public:
    CommunityChatPageViewModel *vidwModel() const { return m_vm; }
    // Until the state exists (before the page starts), an empty one.
    const CommunityChatConfig &config() const { return m_config; }

    Q_INVOKABLE void toSettings();
    Q_INVOKABLE void scrollToNewMessage();
    Q_INVOKABLE void atMeTipIconClick();
    Q_INVOKABLE void replyMeTipIconClick();
    // The list's distance from the newest end changed (pixels).
    Q_INVOKABLE void scrolledTo(double distanceFromNewest);
    Q_INVOKABLE void clearUnreadCount();
    // The back control: marks the chat read, drops the input's focus and closes the page.
    Q_INVOKABLE virtual void goBack();

    // The chat pieces
    void sendTextMsg(const QString &text) override;
    void textEditingHandle(const QString &text) override;
    bool isGroupManager() const override { return m_vm && m_vm->isManager(); }
    void reportMessage(const TNV2MessagModelPtr &message, int row) override;
    void addAtTarget(const TNV2MessagModelPtr &message) override;
    void avatarTapped(int row) override;
    void avatarLongPressed(int row) override;
    void replyAtMeTipIconClick(const QString &msgID) override;
    int jumpRecordLimit() const override { return 500; }

    // The send pipeline
    bool beforeSendMsgBeforeCreateMsg() override;
    void sendTextOrAtOrRePlayMsgCreateMsgFinished() override;
    void beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record) override;
    void sendMsgSuccess(bool flag, const TNV2MessagModelPtr &record) override;
    void sendMsgFailed(int code, const QString &description) override;

    // Events
    void imRecivedCommunityMessage(const V2TimMessage &message) override;
    void imBlockUserChanged() override;
    void imGroupUserMuteInfoChanged(const QString &groupID, const QList<V2TimGroupMemberChangeInfo> &changes) override;
    void imOnGroupAttributeChanged(const QString &groupID, const QMap<QString, QString> &attributes) override;

    // The first two pages have been loaded (tests wait on it).
    bool isOpened() const { return m_opened; }

signals:
    void vidwModelChanged();
    void opened();

protected:
    bool belongsHere(const V2TimMessage &message) const override
    {
        return !message.groupID.isEmpty() && message.groupID == m_config.topicID;
    }
    GroupChatPageController(TNMessageManager::ChatKind chatKind, ChatMessageList::Kind listKind, QObject *parent);

    void onInit() override;
    void onReady() override;
    void loadHistoryPage(bool isFirst, std::function<void(int)> done) override;
    // The chat's state has just been made, before the page listens for messages.
    virtual void stateMade() {}

private:
    const TNMessageManager::ChatKind m_chatKind;
    const ChatMessageList::Kind m_listKind;
    CommunityChatConfig m_config;
    CommunityChatPageViewModel *m_vm = nullptr;
    bool m_opened = false;
};
