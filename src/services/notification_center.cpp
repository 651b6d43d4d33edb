/*
 * Keeps a list of controllers for each name and, when a name is posted, calls
 * performAsyncOperation on those still alive. The lists hold guarded pointers, so the center does
 * not own its controllers. Registering appends without a duplicate check, so a controller added
 * twice under a name is called twice.
 */
#include "services/notification_center.h"

TNNotifacationCenter &TNNotifacationCenter::instance()
{
    static TNNotifacationCenter center;
    return center;
}

TNNotifacationCenter &TNNotifacationCenter::init()
{
    instance().m_initialised = true;
    return instance();
}

void TNNotifacationCenter::addNotifacationCenterObsever(const QString &name, TNBaseGetXController *controller)
{
    m_observers[name].append(controller);
}

void TNNotifacationCenter::removeFromNotifacationCenter(const QString &name, TNBaseGetXController *controller)
{
    auto it = m_observers.find(name);
    if (it == m_observers.end())
        return;
    for (int i = 0; i < it->size(); ++i) {
        if (it->at(i) == controller) {
            it->removeAt(i);
            // Stopping at the first match undoes one registration; removeObserver drops them all.
            return;
        }
    }
}

void TNNotifacationCenter::removeObserver(TNBaseGetXController *controller)
{
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it)
        it->removeAll(controller);
}

void TNNotifacationCenter::postNotifacationWith(const QVariant &data, const QString &name)
{
    const auto it = m_observers.constFind(name);
    if (it == m_observers.constEnd())
        return;
    // The copy keeps the loop valid when a handler adds or removes observers. One removed during
    // the post is still called if alive.
    const auto snapshot = *it;
    for (const auto &controller : snapshot) {
        if (controller)
            controller->performAsyncOperation(name, data);
    }
}

void TNNotifacationCenter::clearNotifacations()
{
    m_observers.clear();
}

int TNNotifacationCenter::observerCount(const QString &name) const
{
    int count = 0;
    for (const auto &controller : m_observers.value(name))
        count += controller ? 1 : 0;
    return count;
}
