#pragma once

// The chat of a messaging group of people: everything a chat of many people does (the shared
// group chat base), in the group's own kind of chat.

#include <QtQml/qqmlregistration.h>

#include "features/chatkit/group_chat_page_controller.h"

class TnGroupChatPageController : public GroupChatPageController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    explicit TnGroupChatPageController(QObject *parent = nullptr);
};
