#pragma once

// The connection of the messaging client to the messaging service: one WebSocket carrying JSON
// text frames. A request {"id", "op", "args"} gets one answer {"id", "code", "desc", "data"};
// events {"event", "data"} come at any time (see devservice/README.md, "Messaging side").
//
// Every request is answered exactly once and never before `request` returns: by the service, or
// with `ImCode::timeout` when no answer came in time, or with `ImCode::disconnected` when the
// connection is down (at once) or goes down before the answer. While the connection is being made,
// requests wait for it (their time-out runs). Once opened, a lost connection is made again with
// back-off until `close()`. Incoming frames are capped at 1 MiB; a frame that cannot be read is
// reported through `protocolError` and changes nothing. Nothing a request carries is logged.

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>

class QWebSocket;

struct ImAnswer {
    int code = 0;
    QString desc;
    QJsonValue data;
};

class ImConnection : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(const ImAnswer &)>;
    enum class State { Closed, Connecting, Open, Waiting };

    static constexpr qint64 maxFrameBytes = 1024 * 1024;

    // The messaging address of the settings ("im_url"): wss, or in development builds ws to this
    // machine. An empty URL and a reason when the settings name none that may be used.
    static QUrl configuredUrl(QString *problem = nullptr);
    // Whether a URL may be used: wss, or ws to a loopback host when `release` is false.
    static bool isAllowedUrl(const QUrl &url, bool release);

    // Time-out of a request and the first and longest wait before reconnecting, for every
    // connection made afterwards (tests shorten them).
    static void setDefaults(int timeoutMs, int firstRetryMs, int maxRetryMs);
    static int defaultTimeoutMs();

    explicit ImConnection(const QUrl &url, QObject *parent = nullptr);
    ~ImConnection() override;

    QUrl url() const { return m_url; }
    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::Open; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Starts connecting; from now on a lost connection is made again until close().
    void open();
    // Closes the connection; waiting requests fail.
    void close();
    // Drops the connection as if it were lost and makes it again after the back-off (a connection
    // that cannot be used).
    void restart();
    // The connection is of use: the next loss waits the shortest time again.
    void settled();

    // Sends a request. While held (see hold()), requests wait unless `urgent`.
    void request(const QString &op, const QJsonObject &args, Answer done, bool urgent = false);
    // Reads one text frame as if it had come from the service: the socket's own handler (the
    // fuzz target feeds frames through it).
    void receiveFrame(const QString &text) { onText(text); }
    // Holds ordinary requests back until release() (the client signs in again first).
    void hold() { m_held = true; }
    void release();

signals:
    void connecting();
    void connected();
    // The connection was lost or could not be made; a new attempt follows unless closed.
    void lost(int code, const QString &reason);
    void event(const QString &name, const QJsonObject &data);
    // A frame from the service could not be read (never carries its content).
    void protocolError(const QString &problem);

private:
    struct Pending {
        QString op;
        QJsonObject args;
        Answer done;
        bool sent = false;
        bool urgent = false;
    };
    void connectNow();
    void onConnected();
    void onDisconnected();
    void onText(const QString &text);
    void send(qint64 id);
    void flush();
    void finish(qint64 id, const ImAnswer &answer);
    void failAll(int code, const QString &desc);
    void fail(const QString &problem);

    QUrl m_url;
    QString m_urlProblem;
    QWebSocket *m_socket = nullptr;
    State m_state = State::Closed;
    bool m_wanted = false;
    bool m_held = false;
    int m_timeoutMs;
    int m_retryMs;
    QTimer m_retry;
    qint64 m_nextId = 0;
    QHash<qint64, Pending> m_pending;
    QList<qint64> m_order; // requests in the order they were made
};
