#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "features/aichat/common/aichat_record.h"

// The result of one service command as the chat reads it.
struct AiChatResponse {
    bool isSuccess = false;
    int code = 0;
    QString error;
    QJsonObject json;
};

// One instant message as the chat page receives it.
struct AiChatIncoming {
    QString msgID;
    QString sender;     // sender's user id
    QString peerUserId; // the one-to-one conversation's user id
    int elemType = 1;   // 1 = text
    QString text;
    qint64 timestamp = 0;
    int status = 0;
};

// Receives messages and echoes for the open chat.
class AiChatMessageObserver
{
public:
    virtual ~AiChatMessageObserver() = default;
    virtual void imRecivedMessage(const AiChatIncoming &message) = 0;
    virtual void imSendMessageCallback(const AiChatRecord &echo) = 0;
};

// What the chat needs of the session, the service API and instant messaging, behind one seam.
// The application installs the real service layer; tests install their own.
class AiChatBackend
{
public:
    using ApiDone = std::function<void(const AiChatResponse &)>;
    using SendDone = std::function<void(bool ok)>;

    struct Transport {
        // Posts one command (the whole body, common members included). `done` runs later.
        std::function<void(const QJsonObject &body, bool logTraffic, ApiDone done)> post;
        // Sends one AI request; on success the transport hands the echo to the observers.
        std::function<void(const QString &type, const QString &id, const QString &text,
                           const std::optional<QStringList> &botList, SendDone done)>
            sendBotMsg;
        std::function<QString()> userId;
        std::function<QString()> token;
        std::function<QString()> userName;
        std::function<QString()> userAvatar;
        // Called with true when the page opens and false when it closes.
        std::function<void(AiChatMessageObserver *, bool add)> observe;
    };

    static AiChatBackend &instance();
    // The default transport's session (until the session service answers for it).
    static void setSession(const QString &userId, const QString &token, const QString &name = {},
                           const QString &avatar = {});
    // Back to the service layer (the API client and instant messaging).
    void resetTransport() { setTransport({}); }
    void setTransport(Transport transport);
    const Transport &transport() const { return m_transport; }

    QString userId() const;
    QString token() const;
    QString userName() const;
    QString userAvatar() const;
    // The platform member of every command, a build-time setting.
    static QString platform();

    // The command body: "type", "ID", "verify", "language", "platform", then the members.
    QJsonObject commandBody(const QString &type, const QJsonObject &members) const;
    // Posts a command; `done` runs only while `context` lives.
    void post(const QString &type, const QJsonObject &members, QObject *context, ApiDone done,
              bool logTraffic = false);
    void sendBotMsg(const QString &type, const QString &id, const QString &text,
                    const std::optional<QStringList> &botList, QObject *context, SendDone done);

    void addObserver(AiChatMessageObserver *observer);
    void removeObserver(AiChatMessageObserver *observer);
    // Delivery to the registered observers in registration order (used by transports).
    void deliverIncoming(const AiChatIncoming &message);
    void deliverEcho(const AiChatRecord &echo);

private:
    AiChatBackend();
    Transport m_transport;
    QList<AiChatMessageObserver *> m_observers;
};
