#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "features/aichat/chat_page/ai_chat_confirm.h"
#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"
#include "features/aichat/common/aichat_message_list.h"
#include "framework/tn_property.h"
#include "services/link/service_link.h"
#include "services/message_service.h"

// The road of the chat's messages: the user's text and the commands go to the AI account, the
// echo of what was sent and the replies come back into the list, and a reply can be regenerated
// (one at a time; nothing else is sent meanwhile) and switched back. Deleting and editing a
// message go through the service here too. Every command and send is made for `page`, so answers
// for a closed page are dropped; messages are heard between start() and stop().
class AiChatMessageRoad : public QObject, public MessageHandlerMixin
{
    Q_OBJECT
    TN_PROPERTY(bool, isRegenerating, setIsRegenerating, false)
    TN_PROPERTY(QString, emotion, setEmotion, QString())
    TN_PROPERTY(QString, dress, setDress, QString())
    TN_PROPERTY(bool, loading, setLoading, false)

public:
    AiChatMessageRoad(QObject *page, AiChatMessageList *messages, QObject *parent = nullptr);
    ~AiChatMessageRoad() override;
    void setViewModel(TnChat2BotViewModel *viewModel);

    void start();
    void stop();

    // Sends the field's text, or asks first for a command word; does nothing during a regenerate.
    void send(const QString &text);
    // Keeps a text that could not be sent as a bubble that can be sent again.
    void keepUnsent(const QString &text);
    void sendMsgtoRBT(const QString &text);
    // The first step of sending a text: a check that may take it (an easter egg's phrase).
    void setPhraseCheck(std::function<bool(const QString &)> check) { m_phraseCheck = std::move(check); }
    void sendMsgtoRBTOpenchatting();
    void sendMsgtoRBTReset(const QString &command);
    void resendFailed(int row);

    // Regenerate: ask, send, receive (or cancel), then switch between the two answers.
    void askRegenerate(const QString &msgID);
    void sendMsgtoRBTregenerate(const QString &msgID, const QString &content);
    void sendMsgtoRBTregenerateRecieve(const AiChatRecord &record);
    void cancelregenerate();
    void sendMsgtoRBTregenerateSelect(const QString &msgID, const QString &content);
    QString regenerateMsgID() const { return m_regenerateMsgID; }
    QString regenerateContent() const { return m_regenerateContent; }
    // How long a regenerate waits for its reply before the old answer comes back with an error.
    static constexpr int kRegenerateReplyTimeoutMs = 60000;
    void setRegenerateReplyTimeoutMs(int ms) { m_regenerateTimer.setInterval(ms); }

    void deletHistory(const QString &msgID);
    void editHistory(const QString &msgID);

    void imRecivedMessage(const V2TimMessage &message) override;
    void imSendMessageCallback(const TNV2MessagModelPtr &record) override;

signals:
    void isRegeneratingChanged();
    void emotionChanged();
    void dressChanged();
    void loadingChanged();
    // The field's text was taken (sent, or a command confirmed).
    void fieldCleared();
    // The field's text could not be sent.
    void sendFailed(const QString &text);
    // A reply with a known state set the emotion and the dress.
    void expressionApplied();
    // One of the user's own messages (sent, or kept unsent) became the newest entry.
    void ownMessageShown();

private:
    void confirmCommand(const QString &text);
    AiChatRecord unsentBubble(const QString &text);

    QPointer<QObject> m_page;
    std::function<bool(const QString &)> m_phraseCheck;
    AiChatMessageList *m_messages = nullptr;
    TnChat2BotViewModel *m_viewModel = nullptr;
    AiChatConfirm *m_confirm = nullptr;
    QPointer<ServiceLink> m_link;
    bool m_listening = false;
    QString m_regenerateMsgID;
    QString m_regenerateContent;
    QString m_regenerateBackup; // the reply's text while it is being regenerated
    bool m_regenerateHadAlternative = false;
    int m_failedCounter = 0;
    QTimer m_regenerateTimer;
};
