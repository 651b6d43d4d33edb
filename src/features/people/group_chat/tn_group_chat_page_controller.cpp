/*
 * Runs the shared group chat with the group kind for messages and list alike.
 */
#include "features/people/group_chat/tn_group_chat_page_controller.h"

TnGroupChatPageController::TnGroupChatPageController(QObject *parent)
    : GroupChatPageController(TNMessageManager::ChatKind::group, ChatMessageList::Kind::group, parent)
{
}
