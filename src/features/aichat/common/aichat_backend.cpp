#include "features/aichat/common/aichat_backend.h"

#include <QSettings>
#include <QTimer>

#include "foundation/language.h"

namespace {
AiChatBackend::Transport unavailableTransport()
{
    AiChatBackend::Transport t;
    t.post = [](const QJsonObject &, bool, AiChatBackend::ApiDone done) {
        QTimer::singleShot(0, [done] {
            AiChatResponse r;
            r.code = 10000;
            r.error = LanguageConfig::translate(QStringLiteral("error_occurred_please_retry"));
            done(r);
        });
    };
    t.sendBotMsg = [](const QString &, const QString &, const QString &, const std::optional<QStringList> &,
                      AiChatBackend::SendDone done) { QTimer::singleShot(0, [done] { done(false); }); };
    return t;
}
}

AiChatBackend &AiChatBackend::instance()
{
    static AiChatBackend backend;
    return backend;
}

AiChatBackend::AiChatBackend() : m_transport(unavailableTransport()) {}

void AiChatBackend::setTransport(Transport transport)
{
    const Transport fallback = unavailableTransport();
    if (!transport.post)
        transport.post = fallback.post;
    if (!transport.sendBotMsg)
        transport.sendBotMsg = fallback.sendBotMsg;
    m_transport = std::move(transport);
}

QString AiChatBackend::userId() const { return m_transport.userId ? m_transport.userId() : QString(); }
QString AiChatBackend::token() const { return m_transport.token ? m_transport.token() : QString(); }
QString AiChatBackend::userName() const { return m_transport.userName ? m_transport.userName() : QString(); }
QString AiChatBackend::userAvatar() const { return m_transport.userAvatar ? m_transport.userAvatar() : QString(); }

QString AiChatBackend::platform()
{
    static const QString value = [] {
        QSettings settings(QStringLiteral(":/config/settings.ini"), QSettings::IniFormat);
        return settings.value(QStringLiteral("api/platform"), QStringLiteral("app")).toString();
    }();
    return value;
}

QJsonObject AiChatBackend::commandBody(const QString &type, const QJsonObject &members) const
{
    QJsonObject body;
    body.insert(QStringLiteral("type"), type);
    const QString uid = userId();
    const QString verify = token();
    body.insert(QStringLiteral("ID"), uid.isEmpty() ? QJsonValue() : QJsonValue(uid));
    body.insert(QStringLiteral("verify"), verify.isEmpty() ? QJsonValue() : QJsonValue(verify));
    body.insert(QStringLiteral("language"), LanguageUtil::languageCode());
    body.insert(QStringLiteral("platform"), platform());
    for (auto it = members.begin(); it != members.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

void AiChatBackend::post(const QString &type, const QJsonObject &members, QObject *context, ApiDone done,
                         bool logTraffic)
{
    QPointer<QObject> guard(context);
    m_transport.post(commandBody(type, members), logTraffic, [guard, done](const AiChatResponse &r) {
        if (guard && done)
            done(r);
    });
}

void AiChatBackend::sendBotMsg(const QString &type, const QString &id, const QString &text,
                               const std::optional<QStringList> &botList, QObject *context, SendDone done)
{
    QPointer<QObject> guard(context);
    m_transport.sendBotMsg(type, id, text, botList, [guard, done](bool ok) {
        if (guard && done)
            done(ok);
    });
}

void AiChatBackend::addObserver(AiChatMessageObserver *observer)
{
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
