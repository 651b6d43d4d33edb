/*
 * Keeps one WebSocket to the messaging service and matches JSON answers to requests by number. A
 * request waits in m_pending, with its place in m_order, until an answer, its timeout or a lost
 * connection takes it out and its callback runs. Requests made while connecting, or held back by
 * m_held, go out later through flush(). m_state and m_wanted steer the socket: open() sets the
 * wish to be connected, a loss schedules another attempt with a growing delay, and close() ends
 * both. Frames that carry an event name go out as signals instead.
 */
#include "im_connection.h"

#include <QHostAddress>
#include <cmath>
#include <limits>
#include <QJsonDocument>
#include <QWebSocket>

#include "foundation/tn_logger.h"
#include "im_types.h"
#include "network/app_config.h"

namespace {
int g_timeoutMs = 15000;
int g_firstRetryMs = 500;
int g_maxRetryMs = 30000;
}

// Clamps each value to at least 1 and keeps the ceiling at or above the first delay: (0, 800, 200)
// becomes 1, 800, 800. Existing connections keep the timeout they copied when constructed, but
// read the retry values again in open(), settled() and onDisconnected().
void ImConnection::setDefaults(int timeoutMs, int firstRetryMs, int maxRetryMs)
{
    g_timeoutMs = qMax(1, timeoutMs);
    g_firstRetryMs = qMax(1, firstRetryMs);
    g_maxRetryMs = qMax(g_firstRetryMs, maxRetryMs);
}

int ImConnection::defaultTimeoutMs()
{
    return g_timeoutMs;
}

bool ImConnection::isAllowedUrl(const QUrl &url, bool release)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("wss"))
        return true;
    // Plain ws needs both a non-release build and a host that isLoopbackLine accepts; in release
    // builds only wss passes.
    return !release && scheme == QLatin1String("ws") && AppConfig::isLoopbackLine(url.host());
}

// Returns an empty URL on failure and puts the reason in `problem`, which is set to an empty
// string on success. The constructor turns such an empty URL into m_urlProblem.
QUrl ImConnection::configuredUrl(QString *problem)
{
    const AppConfig &config = AppConfig::instance();
    const QString text = config.value(QStringLiteral("im_url"));
    const QUrl url(text, QUrl::StrictMode);
    QString why;
    if (text.isEmpty())
        why = QStringLiteral("the settings name no messaging address (im_url)");
    else if (!isAllowedUrl(url, config.isRelease()))
        why = QStringLiteral("the messaging address must be wss (ws only to this machine in development builds)");
    if (problem)
        *problem = why;
    return why.isEmpty() ? url : QUrl();
}

ImConnection::ImConnection(const QUrl &url, QObject *parent)
    : QObject(parent), m_url(url), m_timeoutMs(g_timeoutMs), m_retryMs(g_firstRetryMs)
{
    if (!url.isValid() || url.isEmpty())
        m_urlProblem = QStringLiteral("no messaging address");
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ImConnection::connectNow);
}

ImConnection::~ImConnection()
{
    m_wanted = false;
    if (m_socket) {
        // Cut the signals before aborting, so that onDisconnected cannot run on an object being
        // destroyed. Requests still pending are dropped without an answer.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void ImConnection::open()
{
    if (m_wanted)
        return;
    m_wanted = true;
    m_retryMs = g_firstRetryMs;
    connectNow();
}

// Unlike a loss, this emits no lost signal and plans no retry; pending requests still get a
// disconnected answer.
void ImConnection::close()
{
    m_wanted = false;
    m_retry.stop();
    m_state = State::Closed;
    if (m_socket) {
        QWebSocket *socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        // Deletion is deferred because close() may be called from a handler of this socket's own
        // signal.
        socket->deleteLater();
    }
    failAll(ImCode::disconnected, QStringLiteral("connection closed"));
}

// Leaves m_wanted set, so onDisconnected treats the abort as a loss and schedules a new attempt
// after the current delay.
void ImConnection::restart()
{
    if (m_socket && (m_state == State::Open || m_state == State::Connecting))
        m_socket->abort();
}

void ImConnection::connectNow()
{
    if (!m_wanted || m_state == State::Open || m_state == State::Connecting)
        return;
    // Without a usable address no socket is made and no retry timer starts; waiting would not
    // change the address.
    if (!m_urlProblem.isEmpty()) {
        m_state = State::Waiting;
        emit lost(ImCode::disconnected, m_urlProblem);
        failAll(ImCode::disconnected, m_urlProblem);
        return;
    }
    if (m_socket) {
        // A late signal from the old socket must not alter the state of the new attempt.
        m_socket->disconnect(this);
        m_socket->deleteLater();
    }
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingFrameSize(quint64(maxFrameBytes));
    m_socket->setMaxAllowedIncomingMessageSize(quint64(maxFrameBytes));
    connect(m_socket, &QWebSocket::connected, this, &ImConnection::onConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &ImConnection::onDisconnected);
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) {
        // A failed attempt may end without a disconnected signal.
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
            onDisconnected();
    });
    connect(m_socket, &QWebSocket::textMessageReceived, this, &ImConnection::onText);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &) {
        fail(QStringLiteral("binary frame refused"));
    });
    m_state = State::Connecting;
    emit connecting();
    m_socket->open(m_url);
}

// Kept apart from onConnected: a connection that opens and drops again goes on lengthening the
// delay until this is called.
void ImConnection::settled()
{
    m_retryMs = g_firstRetryMs;
}

void ImConnection::onConnected()
{
    m_state = State::Open;
    // Emitted before flush(), so a handler can send an urgent request ahead of the queued ones, or
    // lift the hold with release().
    emit connected();
    flush();
}

void ImConnection::onDisconnected()
{
    // Both the error handler and the disconnected signal can report the same loss. The first
    // report moves the state on, so the second stops here and the delay doubles once.
    if (m_state != State::Open && m_state != State::Connecting)
        return;
    QString reason = QStringLiteral("connection lost");
    if (m_socket) {
        if (m_socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
            reason = QStringLiteral("connection closed: a frame exceeded 1 MiB");
        else if (!m_socket->errorString().isEmpty() && m_socket->error() != QAbstractSocket::UnknownSocketError)
            reason = QStringLiteral("connection lost: ") + m_socket->errorString();
    }
    // Set before any callback or signal, so a request made from one of them is refused rather than
    // sent on the dead socket.
    m_state = m_wanted ? State::Waiting : State::Closed;
    Log::d(QStringLiteral("messaging: %1").arg(reason));
    failAll(ImCode::disconnected, reason);
    emit lost(ImCode::disconnected, reason);
    // Checked after lost is emitted, since a handler may have called close(). With the initial
    // settings the waits are 500, 1000, 2000, 4000, 8000, 16000 and then 30000 ms.
    if (m_wanted) {
        m_retry.start(m_retryMs);
        m_retryMs = qMin(m_retryMs * 2, g_maxRetryMs);
    }
}

void ImConnection::request(const QString &op, const QJsonObject &args, Answer done, bool urgent)
{
    const qint64 id = ++m_nextId;
    m_pending.insert(id, Pending{op, args, std::move(done), false, urgent});
    m_order.append(id);
    if (m_state != State::Open && m_state != State::Connecting) {
        const QString desc = m_urlProblem.isEmpty() ? QStringLiteral("not connected to the messaging service") : m_urlProblem;
        // Answered on a later turn, so the callback never runs inside request() itself.
        QTimer::singleShot(0, this, [this, id, desc] { finish(id, {ImCode::disconnected, desc, {}}); });
        return;
    }
    // The clock starts at the call, not at sending, so time spent connecting or held counts too.
    QTimer::singleShot(m_timeoutMs, this, [this, id, op] {
        if (m_pending.contains(id))
            finish(id, {ImCode::timeout, QStringLiteral("no answer to %1 in time").arg(op), {}});
    });
    if (m_state == State::Open && (!m_held || urgent))
        send(id);
}

void ImConnection::release()
{
    m_held = false;
    flush();
}

void ImConnection::flush()
{
    if (m_state != State::Open)
        return;
    // Iterates over a copy and looks each id up again, because sending may change the list through
    // signals.
    const QList<qint64> order = m_order;
    for (qint64 id : order) {
        auto it = m_pending.find(id);
        if (it != m_pending.end() && !it->sent && (!m_held || it->urgent))
            send(id);
    }
}

void ImConnection::send(qint64 id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !m_socket)
        return;
    it->sent = true;
    const QJsonObject frame{{QStringLiteral("id"), id}, {QStringLiteral("op"), it->op}, {QStringLiteral("args"), it->args}};
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void ImConnection::finish(qint64 id, const ImAnswer &answer)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // The entry is removed before the callback runs, so the callback may freely call request() or
    // close(), and no request is answered twice.
    Answer done = std::move(it->done);
    m_pending.erase(it);
    m_order.removeOne(id);
    if (done)
        done(answer);
}

void ImConnection::failAll(int code, const QString &desc)
{
    // Taken out now, answered on the next turn: nothing waits silently for a connection that went.
    QList<Answer> dones;
    for (qint64 id : std::as_const(m_order))
        dones.append(std::move(m_pending[id].done));
    // Timeouts still running for these ids find no entry later and do nothing.
    m_pending.clear();
    m_order.clear();
    for (Answer &done : dones) {
        if (done)
            QTimer::singleShot(0, this, [done = std::move(done), code, desc] { done(ImAnswer{code, desc, {}}); });
    }
}

// Reports only; the socket stays open unless a receiver of protocolError closes it.
void ImConnection::fail(const QString &problem)
{
    Log::d(QStringLiteral("messaging: frame refused: %1").arg(problem));
    emit protocolError(problem);
}

void ImConnection::onText(const QString &text)
{
    if (text.size() > maxFrameBytes) {
        fail(QStringLiteral("frame larger than 1 MiB"));
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        fail(QStringLiteral("frame is not a JSON object"));
        return;
    }
    const QJsonObject frame = doc.object();
    const QJsonValue event = frame.value(QStringLiteral("event"));
    if (event.isString()) {
        const QJsonValue data = frame.value(QStringLiteral("data"));
        // Missing or null data is accepted and becomes an empty object; a list, text or number is
        // refused.
        if (!data.isObject() && !data.isNull() && !data.isUndefined()) {
            fail(QStringLiteral("event %1 without an object").arg(event.toString().left(64)));
            return;
        }
        // The local variable `event` hides the signal of that name, hence `this->`.
        emit this->event(event.toString(), data.toObject());
        return;
    }
    // A code is a whole number that fits an int; anything else makes the frame unreadable.
    const QJsonValue codeValue = frame.value(QStringLiteral("code"));
    const double number = codeValue.toDouble();
    // 0.5 and 3000000000 are both refused; the range check must precede the cast, as converting a
    // double outside int's range is undefined.
    const bool codeFits = codeValue.isDouble() && std::isfinite(number) && number == std::floor(number)
                          && number >= double(std::numeric_limits<int>::min())
                          && number <= double(std::numeric_limits<int>::max());
    if (!frame.contains(QStringLiteral("id")) || !codeFits) {
        fail(QStringLiteral("frame of unknown kind"));
        return;
    }
    const QJsonValue idValue = frame.value(QStringLiteral("id"));
    const int code = int(number);
    if (!idValue.isDouble()) {
        // The service could not read a frame of ours.
        fail(QStringLiteral("the service refused a frame (%1)").arg(code));
        return;
    }
    const qint64 id = idValue.toInteger(-1);
    if (!m_pending.contains(id))
        return; // answered already (timed out)
    finish(id, {code, frame.value(QStringLiteral("desc")).toString(), frame.value(QStringLiteral("data"))});
}
