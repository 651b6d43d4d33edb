#pragma once

#include "features/conversations/chat_list/conversation_rules.h"
#include "platform/im/im_types.h"
#include "services/tn_v2_message_model.h"

// Instant-messaging records as the chat list reads them.
namespace ConversationsIm {
ImIncomingMessage incoming(const V2TimMessage &message);
ImConversationInfo conversation(const V2TimConversation &conversation);
AiEcho echo(const TNV2MessagModel &record);
}
