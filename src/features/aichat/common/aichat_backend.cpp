/*
 * Routes the chat's commands and AI requests through a replaceable set of functions, the
 * transport, and passes incoming messages and echoes on to registered observers. A command gets
 * the session's common members, goes out through the transport, and its answer comes back through
 * a wrapper that drops it once the asking object is gone or closed. The default transport uses the
 * API client, the user service and the message service. Observers are held as raw pointers, so
 * each must be removed before it is destroyed.
 */
#include "features/aichat/common/aichat_backend.h"

#include <QTimer>

#include "foundation/language.h"
#include "framework/framework_controller.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "features/aichat/common/aichat_im_link.h"
#include "services/message_service.h"
#include "services/session/user_service.h"

namespace {
// The signed-in session until the session service takes over.
QString g_userId, g_token, g_userName, g_userAvatar;

// Sets every member of the transport, which lets setTransport() use the result to fill whatever a
// caller left empty.
AiChatBackend::Transport serviceLayerTransport()
{
    AiChatBackend::Transport t;
    // Service commands go through the API client; the body never reaches a log.
    t.post = [](const QJsonObject &body, bool, AiChatBackend::ApiDone done) {
        // The logging flag is unnamed and unused here, so asking for traffic logs has no effect on
        // this transport.
        DioUtil::instance()->post(body.toVariantMap(), nullptr, [done](const TNRespones<> &r) {
            AiChatResponse out;
            out.isSuccess = r.isSuccess;
            out.code = int(r.code);
            out.error = r.error;
            // An answer without a JSON object becomes an empty object, so an empty json does not
            // tell failure from success; isSuccess does.
            out.json = r.json.value_or(QJsonObject());
            done(out);
        });
    };
    // The signed-in session's profile.
    t.userId = [] {
        // The profile is looked up on every call, so a change of user applies from the next
        // command on. The values given to setSession() count only while there is no profile.
        const auto &p = Userservice::instance()->userProfileModel();
        return p ? p->ID : g_userId;
    };
    t.token = [] {
        const auto &p = Userservice::instance()->userProfileModel();
        return p ? p->verify : g_token;
    };
    t.userName = [] {
        const auto &p = Userservice::instance()->userProfileModel();
        return p ? p->name : g_userName;
    };
    t.userAvatar = [] {
        const auto &p = Userservice::instance()->userProfileModel();
        return p ? p->avatar : g_userAvatar;
    };
    // AI requests go through the message service, whose events reach the chat through the link.
    t.sendBotMsg = [](const QString &type, const QString &id, const QString &text,
                      const std::optional<QStringList> &botList, AiChatBackend::SendDone done) {
        // An absent list stays absent and an empty list becomes an empty array, so the message
        // service can tell the two apart.
        std::optional<QJsonArray> list;
        if (botList) {
            QJsonArray a;
            for (const QString &b : *botList)
                a.append(b);
            list = a;
        }
        // Code 0 is the only success; each other code reaches the caller as false, without its
        // number.
        TNMessageService::instance()->sendBotMsg(type, id, text, list,
                                                 [done](const V2TimCallback &r) { done(r.code == 0); });
    };
    t.observe = [](AiChatMessageObserver *, bool add) {
        // Opening a page makes sure the link exists. Closing one does nothing here, because the
        // backend's own observer list decides who receives messages.
        if (add)
            AiChatImLink::ensure();
    };
    return t;

}
}

void AiChatBackend::setSession(const QString &userId, const QString &token, const QString &name, const QString &avatar)
{
    g_userId = userId;
    g_token = token;
    g_userName = name;
    g_userAvatar = avatar;
}

namespace {
// A page that has closed receives no more answers, even before it is deleted.
bool isLive(const QPointer<QObject> &context)
{
    // A null context looks the same as a deleted one, so a caller that passes none never gets its
    // callback.
    if (!context)
        return false;
    // Only framework controllers can be closed while they still exist; other objects count as live
    // until they are deleted.
    const auto *controller = qobject_cast<const FrameworkController *>(context.data());
    return !controller || !controller->isClosed();
}
}

AiChatBackend &AiChatBackend::instance()
{
    static AiChatBackend backend;
    return backend;
}

AiChatBackend::AiChatBackend() : m_transport(serviceLayerTransport()) {}

void AiChatBackend::setTransport(Transport transport)
{
    // Empty members are filled from the service layer, not from the transport in use before. A
    // caller that replaces only post therefore gets the default for the other six, and an empty
    // transport restores the defaults completely.
    const Transport fallback = serviceLayerTransport();
    if (!transport.post)
        transport.post = fallback.post;
    if (!transport.sendBotMsg)
        transport.sendBotMsg = fallback.sendBotMsg;
    if (!transport.userId)
        transport.userId = fallback.userId;
    if (!transport.token)
        transport.token = fallback.token;
    if (!transport.userName)
        transport.userName = fallback.userName;
    if (!transport.userAvatar)
        transport.userAvatar = fallback.userAvatar;
    if (!transport.observe)
        transport.observe = fallback.observe;
    m_transport = std::move(transport);
}

QString AiChatBackend::userId() const { return m_transport.userId ? m_transport.userId() : QString(); }
QString AiChatBackend::token() const { return m_transport.token ? m_transport.token() : QString(); }
QString AiChatBackend::userName() const { return m_transport.userName ? m_transport.userName() : QString(); }
QString AiChatBackend::userAvatar() const { return m_transport.userAvatar ? m_transport.userAvatar() : QString(); }

QString AiChatBackend::platform()
{
    return AppConfig::instance().platform();
}

QJsonObject AiChatBackend::commandBody(const QString &type, const QJsonObject &members) const
{
    QJsonObject body;
    body.insert(QStringLiteral("type"), type);
    const QString uid = userId();
    const QString verify = token();
    // Without a user id or token the key is still sent, with JSON null instead of an empty string.
    body.insert(QStringLiteral("ID"), uid.isEmpty() ? QJsonValue() : QJsonValue(uid));
    body.insert(QStringLiteral("verify"), verify.isEmpty() ? QJsonValue() : QJsonValue(verify));
    body.insert(QStringLiteral("language"), LanguageUtil::languageCode());
    body.insert(QStringLiteral("platform"), platform());
    // Inserted last, so a member with the name of a common one replaces it: a "language" in
    // members wins over the app's language code.
    for (auto it = members.begin(); it != members.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

void AiChatBackend::post(const QString &type, const QJsonObject &members, QObject *context, ApiDone done,
                         bool logTraffic)
{
    // The QPointer turns null when the context is deleted, so a late answer is dropped instead of
    // reaching a dead object.
    QPointer<QObject> guard(context);
    m_transport.post(commandBody(type, members), logTraffic, [guard, done](const AiChatResponse &r) {
        if (isLive(guard) && done)
            done(r);
    });
}

void AiChatBackend::sendBotMsg(const QString &type, const QString &id, const QString &text,
                               const std::optional<QStringList> &botList, QObject *context, SendDone done)
{
    QPointer<QObject> guard(context);
    m_transport.sendBotMsg(type, id, text, botList, [guard, done](bool ok) {
        if (isLive(guard) && done)
            done(ok);
    });
}

void AiChatBackend::addObserver(AiChatMessageObserver *observer)
{
    // Adding an observer twice keeps one entry, so it gets each message once. The transport is
    // still told on every call.
    if (!m_observers.contains(observer))
        m_observers.append(observer);
    if (m_transport.observe)
        m_transport.observe(observer, true);
}

void AiChatBackend::removeObserver(AiChatMessageObserver *observer)
{
    m_observers.removeAll(observer);
    if (m_transport.observe)
        m_transport.observe(observer, false);
}

void AiChatBackend::deliverIncoming(const AiChatIncoming &message)
{
    // A handler may add or remove observers, so the loop runs over a copy. The second check skips
    // those removed meanwhile: with A and B registered, if A's handler removes B, B does not get
    // this message. One added during delivery starts with the next message.
    const auto snapshot = m_observers;
    for (AiChatMessageObserver *o : snapshot)
        if (m_observers.contains(o))
            o->imRecivedMessage(message);
}

void AiChatBackend::deliverEcho(const AiChatRecord &echo)
{
    const auto snapshot = m_observers;
    for (AiChatMessageObserver *o : snapshot)
        if (m_observers.contains(o))
            o->imSendMessageCallback(echo);
}
