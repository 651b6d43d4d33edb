/*
 * Queues every picture change, so fire() returns before a listener runs and listeners cannot
 * re-enter the caller.
 */
#include "features/aichat/common/aichat_event_bus.h"

#include <QMetaObject>

EventBus *EventBus::instance()
{
    static EventBus *bus = new EventBus();
    return bus;
}

void EventBus::fire(const BotImageChangeEvent &event)
{
    QMetaObject::invokeMethod(
        this, [this, event] { emit botImageChanged(event.chatType, event.botID); }, Qt::QueuedConnection);
}
