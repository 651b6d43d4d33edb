#pragma once

// The chat room of one topic of a community: history page by page (two pages at opening, blocked
// authors left out), live messages (held behind a bubble while the user reads older ones), text,
// mentions, replies, pictures and videos, the community send limit, the user's mute, revoking and
// reporting, the jumps to messages that mention or answer the user, and the jump to a message
// found by the topic's message search.

#include <QtQml/qqmlregistration.h>

#include "features/chatkit/chat_page_controller.h"
#include "features/chatkit/community_chat_state.h"

class CommunityChatPageController : public ChatPageController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(CommunityChatPageViewModel *vidwModel READ vidwModel NOTIFY vidwModelChanged)
public:
    // How long the back control waits for the keyboard focus to leave before the page closes.
    static constexpr int backDelayMs = 400;

    explicit CommunityChatPageController(QObject *parent = nullptr);

    CommunityChatPageViewModel *vidwModel() const { return m_vm; }
    const CommunityChatConfig &config() const { return m_config; }

    Q_INVOKABLE void toSettings();
    Q_INVOKABLE void scrollToNewMessage();
    Q_INVOKABLE void atMeTipIconClick();
    Q_INVOKABLE void replyMeTipIconClick();
    // The list's distance from the newest end changed (pixels).
    Q_INVOKABLE void scrolledTo(double distanceFromNewest);
    Q_INVOKABLE void clearUnreadCount();
    // The back control: marks the topic read, drops the input's focus (then waits a moment for
    // it to leave) and closes the page.
    Q_INVOKABLE void goBack();
    // Esc and the system back go the way of the back control.
    Q_INVOKABLE bool systemBack()
    {
        goBack();
        return true;
    }

    // Shows a message that the message search found: scrolls to it when it is loaded, otherwise
    // shows it after a history separator with the older messages behind it.
    void jumpToHistoryMessage(const V2TimMessage &message);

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
    // The view puts the row at the list's newest edge (the bottom).
    void scrollToRowAtEnd(int row);
    // The view puts the row at the list's oldest edge (the top).
    void scrollToRowAtBeginning(int row);
    // A search jump has put its message in place (tests wait on it).
    void historyJumped(int row);

protected:
    void onInit() override;
    void onReady() override;
    void loadHistoryPage(bool isFirst, std::function<void(int)> done) override;

private:
    CommunityChatConfig m_config;
    CommunityChatPageViewModel *m_vm = nullptr;
    bool m_opened = false;
    bool m_leaving = false;
};
