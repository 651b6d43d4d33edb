#pragma once

#include <QObject>

#include "services/message_service.h"

// Carries the message service's events to the chat's observers: received messages and the echoes
// of sent AI requests.
class AiChatImLink : public QObject, public MessageHandlerMixin
{
    Q_OBJECT
public:
    // Registers the link with the message service once.
    static void ensure();

    void imRecivedMessage(const V2TimMessage &message) override;
    void imSendMessageCallback(const TNV2MessagModelPtr &record) override;

private:
    explicit AiChatImLink(QObject *parent = nullptr) : QObject(parent) {}
};
