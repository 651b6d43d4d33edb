/*
 * Replaces the transport of the shared AiChatBackend with lambdas that record what the chat page
 * sends and play back scripted results. Commands are answered through the answer handler, sent
 * texts come back as echoes, and reply() injects a message from the AI account. Results arrive
 * from the event loop or on release(), not inside the call. The lambdas capture this object, so it
 * must outlive their use.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <functional>

#include "features/aichat/common/aichat_backend.h"
#include "features/aichat/common/aichat_rules.h"
#include "models/ai_message.h"

// A scripted service and messaging layer for the chat page: answers commands from a handler,
// records every command and AI request, and echoes sent texts like the message service does.
struct FakeChatTransport {
    struct Sent {
        QString type, id, text;
        // Keeps "no list passed" apart from an empty list.
        std::optional<QStringList> botList;
    };
    QList<QJsonObject> posted;
    QList<Sent> sent;
    // While this is unset, each command gets a failure with "no answer".
    std::function<AiChatResponse(const QJsonObject &)> answer;
    // Read at the moment of sending, so changing it later does not affect a send already queued.
    bool sendOk = true;
    // Answers held back until release() (to close a page while a request is pending).
    bool holdAnswers = false;
    // Each entry already contains its computed answer; changing the handler before release() has
    // no effect on it.
    QList<std::function<void()>> held;

    static AiChatResponse ok(QJsonObject json = {})
    {
        // Overwrites any "code" in the given object.
        json.insert("code", 200);
        return {true, 200, {}, json};
    }
    static AiChatResponse fail(const QString &error)
    {
        return {false, 500, error, {{"code", 500}, {"error", error}}};
    }

    QList<QJsonObject> commands(const QString &type) const
    {
        QList<QJsonObject> out;
        for (const auto &b : posted)
            if (b.value("type").toString() == type)
                out.append(b);
        return out;
    }

    void release()
    {
        // Works on a copy because a callback may post again while answers are held, which appends
        // to the list. Such new entries wait for the next release().
        const auto pending = held;
        held.clear();
        for (const auto &f : pending)
            f();
    }

    void install()
    {
        AiChatBackend::Transport t;
        t.userId = [] { return QStringLiteral("123"); };
        t.token = [] { return QStringLiteral("token-abc"); };
        t.userName = [] { return QStringLiteral("Ann"); };
        t.userAvatar = [] { return QString(); };
        // Observers are not tracked, as messages are handed to the backend directly.
        t.observe = [](AiChatMessageObserver *, bool) {};
        t.post = [this](const QJsonObject &body, bool, AiChatBackend::ApiDone done) {
            posted.append(body);
            const AiChatResponse r = answer ? answer(body) : fail("no answer");
            auto deliver = [done, r] { done(r); };
            if (holdAnswers)
                held.append(deliver);
            else
                QTimer::singleShot(0, deliver);
        };
        t.sendBotMsg = [this](const QString &type, const QString &id, const QString &text,
                              const std::optional<QStringList> &botList, AiChatBackend::SendDone done) {
            sent.append({type, id, text, botList});
            const bool okNow = sendOk;
            // The echo is delivered before done, and only for a successful send that is not a
            // command. Its ID is a hash of the text, so sending the same text twice gives the same
            // ID.
            QTimer::singleShot(0, [okNow, done, type, id, text] {
                if (okNow && !AIMessageFormat::isCommand(text)) {
                    AiChatRecord echo;
                    echo.msgID = QStringLiteral("echo-%1").arg(qHash(text));
                    echo.content = text;
                    echo.sender = "123";
                    echo.time = QDateTime::currentSecsSinceEpoch();
                    echo.botID = id;
                    echo.chatType = type;
                    AiChatBackend::instance().deliverEcho(echo);
                }
                done(okNow);
            });
        };
        AiChatBackend::instance().setTransport(t);
    }

    static void reply(const QJsonObject &json)
    {
        AiChatIncoming m;
        m.sender = AIMessageFormat::aiAccount();
        m.peerUserId = AIMessageFormat::aiAccount();
        m.elemType = 1;
        m.text = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
        AiChatBackend::instance().deliverIncoming(m);
    }
};
