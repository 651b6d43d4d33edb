// A whole frame of the messaging connection, as the service's side sends it: the connection's
// reading (size cap, JSON, answer or event) and the client's dispatch of every event to its
// listeners, with each event's records read, on a signed-in client.
//
// The client signs in once against a small in-process service that answers every request with
// success; each input is then handed to the connection as one received frame.
#include "fuzz_support.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include "platform/im/im_connection.h"
#include "platform/im/im_manager.h"

namespace {
// Every listener slot filled, so that each event's records are read and handed on.
constexpr auto ignore = [](auto &&...) {};

template <typename Listener, typename... Members>
Listener filled(Members... members)
{
    Listener listener;
    ((listener.*members = ignore), ...);
    return listener;
}

V2TIMManager *signedInClient()
{
    static V2TIMManager *client = [] {
        auto *server = new QWebSocketServer(QStringLiteral("fuzz"), QWebSocketServer::NonSecureMode);
        if (!server->listen(QHostAddress::LocalHost))
            qFatal("fuzz: cannot listen");
        QObject::connect(server, &QWebSocketServer::newConnection, server, [server] {
            while (QWebSocket *socket = server->nextPendingConnection()) {
                QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [socket](const QString &text) {
                    const QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
                    const QJsonObject answer{{QStringLiteral("id"), request.value(QStringLiteral("id"))},
                                             {QStringLiteral("code"), 0},
                                             {QStringLiteral("desc"), QString()},
                                             {QStringLiteral("data"), QJsonObject()}};
                    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
                });
            }
        });
        auto *c = new V2TIMManager(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server->serverPort())));
        V2TimSDKListener sdk = filled<V2TimSDKListener>(
            &V2TimSDKListener::onConnecting, &V2TimSDKListener::onConnectSuccess, &V2TimSDKListener::onConnectFailed,
            &V2TimSDKListener::onKickedOffline, &V2TimSDKListener::onUserSigExpired,
            &V2TimSDKListener::onSelfInfoUpdated, &V2TimSDKListener::onUserStatusChanged);
        QEventLoop loop;
        bool signedIn = false;
        c->initSDK(1400000000, 0, sdk, {}, nullptr);
        c->login(QStringLiteral("10001"), QStringLiteral("sig"), [&](const V2TimCallback &r) {
            signedIn = r.code == 0;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!signedIn)
            qFatal("fuzz: the in-process service did not sign the client in");
        c->setAdvancedListener(filled<V2TimAdvancedMsgListener>(
            &V2TimAdvancedMsgListener::onRecvNewMessage, &V2TimAdvancedMsgListener::onRecvMessageRevoked,
            &V2TimAdvancedMsgListener::onRecvC2CReadReceipt, &V2TimAdvancedMsgListener::onRecvMessageModified,
            &V2TimAdvancedMsgListener::onRecvMessageReadReceipts, &V2TimAdvancedMsgListener::onSendMessageProgress));
        c->setFriendshipListener(filled<V2TimFriendshipListener>(
            &V2TimFriendshipListener::onFriendApplicationListAdded, &V2TimFriendshipListener::onFriendApplicationListDeleted,
            &V2TimFriendshipListener::onFriendApplicationListRead, &V2TimFriendshipListener::onFriendListAdded,
            &V2TimFriendshipListener::onFriendListDeleted, &V2TimFriendshipListener::onBlackListAdd,
            &V2TimFriendshipListener::onBlackListDeleted, &V2TimFriendshipListener::onFriendInfoChanged));
        c->addGroupListener(filled<V2TimGroupListener>(
            &V2TimGroupListener::onGroupAttributeChanged, &V2TimGroupListener::onGroupInfoChanged,
            &V2TimGroupListener::onMemberInfoChanged, &V2TimGroupListener::onMemberEnter,
            &V2TimGroupListener::onMemberLeave, &V2TimGroupListener::onQuitFromGroup,
            &V2TimGroupListener::onTopicCreated, &V2TimGroupListener::onTopicDeleted,
            &V2TimGroupListener::onTopicInfoChanged));
        return c;
    }();
    return client;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A little over the frame cap, so the cap itself is reached.
    const auto bytes = FuzzSupport::input(data, size, 1100 * 1024);
    if (!bytes)
        return 0;
    V2TIMManager *client = signedInClient();
    client->connection()->receiveFrame(QString::fromUtf8(*bytes));
    // What the dispatch left for later turns runs now.
    QCoreApplication::processEvents();
    // An event that signed the client out (kicked, signature expired) is undone for the next input.
    if (client->getLoginUser().isEmpty()) {
        QEventLoop loop;
        client->login(QStringLiteral("10001"), QStringLiteral("sig"), [&](const V2TimCallback &) { loop.quit(); });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return 0;
}
