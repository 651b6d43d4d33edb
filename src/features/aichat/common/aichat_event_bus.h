#pragma once

#include <QObject>
#include <QString>

// A custom chat picture of one character was stored or deleted.
struct BotImageChangeEvent {
    QString chatType;
    QString botID;
};

// The app-wide event bus. Events reach the listeners subscribed when they are posted, later on
// the event loop and in the order posted; a listener's subscription ends with its context object.
class EventBus : public QObject
{
    Q_OBJECT
public:
    static EventBus *instance();
    void fire(const BotImageChangeEvent &event);

signals:
    void botImageChanged(const QString &chatType, const QString &botID);

private:
    explicit EventBus(QObject *parent = nullptr) : QObject(parent) {}
};
