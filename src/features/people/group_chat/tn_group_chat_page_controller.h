#pragma once

// The chat of a messaging group of people: history (two pages at opening, blocked authors left
// out), live messages (held in a bubble while the user reads older ones), mentions, the jumps to
// messages that mention or answer the user, the send limit, the user's mute and revoking.

#include <QtQml/qqmlregistration.h>

#include "features/chatkit/chat_page_controller.h"
#include "features/chatkit/community_chat_state.h"

class TnGroupChatPageController : public ChatPageController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(CommunityChatPageViewModel *vidwModel READ vidwModel NOTIFY vidwModelChanged)
public:
    explicit TnGroupChatPageController(QObject *parent = nullptr);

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
    Q_INVOKABLE void goBack();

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
    void onInit() override;
    void onReady() override;
    void loadHistoryPage(bool isFirst, std::function<void(int)> done) override;

private:
    CommunityChatConfig m_config;
    CommunityChatPageViewModel *m_vm = nullptr;
    bool m_opened = false;
};
