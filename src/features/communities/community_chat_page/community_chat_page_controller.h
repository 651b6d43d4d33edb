#pragma once

// The chat room of one topic of a community: everything a chat of many people does (the shared
// group chat base: history, live messages, text, mentions, replies, pictures and videos, the
// community send limit, the user's mute, revoking and reporting, the jumps to messages that
// mention or answer the user), plus the member's own remark, a back control that lets the
// keyboard focus leave first, and the jump to a message found by the topic's message search.

#include <QtQml/qqmlregistration.h>

#include "features/chatkit/group_chat_page_controller.h"

class CommunityChatPageController : public GroupChatPageController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    // How long the back control waits for the keyboard focus to leave before the page closes.
    static constexpr int backDelayMs = 400;

    explicit CommunityChatPageController(QObject *parent = nullptr);

    // The back control: marks the topic read, drops the input's focus (then waits a moment for
    // it to leave) and closes the page.
    void goBack() override;
    // Esc and the system back close an open panel first, else go the way of the back control.
    Q_INVOKABLE bool systemBack()
    {
        if (closeOpenPanel())
            return true;
        goBack();
        return true;
    }

    // Shows a message that the message search found: scrolls to it when it is loaded, otherwise
    // shows it after a history separator with the older messages behind it.
    void jumpToHistoryMessage(const V2TimMessage &message);

    void avatarLongPressed(int row) override;
    void imOnGroupAttributeChanged(const QString &groupID, const QMap<QString, QString> &attributes) override;

signals:
    // The view puts the row at the list's newest edge (the bottom).
    void scrollToRowAtEnd(int row);
    // The view puts the row at the list's oldest edge (the top).
    void scrollToRowAtBeginning(int row);
    // A search jump has put its message in place (tests wait on it).
    void historyJumped(int row);

protected:
    void stateMade() override;

private:
    bool m_leaving = false;
};
