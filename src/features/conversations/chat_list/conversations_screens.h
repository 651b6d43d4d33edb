#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class ChatListPageController;
class AnnouncementController;
Q_MOC_INCLUDE("features/conversations/announcement/announcement_controller.h")

// The long-lived controllers of the chats tab for views that are not opened by a route (the
// root page's first tab and the notice pop-up).
class ConversationsScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AnnouncementController *notices READ notices CONSTANT)
public:
    static ConversationsScreens *instance();
    static ConversationsScreens *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE ChatListPageController *chatList() const;
    AnnouncementController *notices() const;
    // Registers the notices controller (one for the whole run, made before any page opens).
    static void registerServices();

private:
    explicit ConversationsScreens(QObject *parent = nullptr);
};

class ChatListPageController;
// Connects the chat list to the instant-messaging observer lists.
namespace ConversationsObservers {
void attach(ChatListPageController *controller);
void detach(ChatListPageController *controller);
}
