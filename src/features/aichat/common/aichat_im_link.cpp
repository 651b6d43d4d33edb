/*
 * Translates the message service's events into the chat's own message and record types and hands
 * them to the backend, which passes them to its observers.
 */
#include "features/aichat/common/aichat_im_link.h"

#include <QCoreApplication>
#include <QPointer>

#include "features/aichat/common/aichat_backend.h"
#include "features/aichat/common/aichat_rules.h"

void AiChatImLink::ensure()
{
    static QPointer<AiChatImLink> link;
    static QPointer<TNMessageService> service;
    TNMessageService *current = TNMessageService::instance();
    // Both must match: if the service instance has been replaced, the existing link is registered
    // again with the new one.
    if (link && service == current)
        return;
    if (!link)
        link = new AiChatImLink(qApp);
    service = current;
    current->addMessageObserver(link.data(), static_cast<MessageHandlerMixin *>(link.data()));
}

void AiChatImLink::imRecivedMessage(const V2TimMessage &message)
{
    AiChatIncoming in;
    in.msgID = message.msgID;
    in.sender = message.sender;
    in.peerUserId = message.userID;
    in.elemType = message.elemType;
    // A message without a text element is still delivered, with empty text; elemType tells the
    // receiver what it was.
    in.text = message.textElem ? message.textElem->text : QString();
    in.timestamp = message.timestamp.value_or(0);
    in.status = message.status.value_or(0);
    AiChatBackend::instance().deliverIncoming(in);
}

void AiChatImLink::imSendMessageCallback(const TNV2MessagModelPtr &record)
{
    if (!record)
        return;
    const AiChatRecord echo = AiChatRules::recordOfEcho(*record);
    AiChatBackend::instance().deliverEcho(echo);
}
