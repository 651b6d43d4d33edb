#pragma once

#include "features/chatkit/chat_page_controller.h"

// A chat holding the messages it is given, with nothing to load or send: for showing a message
// list as it stands (the chat row's tests, the list's benchmark).
class StillChat : public ChatPageController
{
public:
    void sendTextMsg(const QString &) override {}
    void loadHistoryPage(bool, std::function<void(int)> done) override
    {
        if (done)
            done(0);
    }
    ChatMessageList *list() { return m_messages; }
};
