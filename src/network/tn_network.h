#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QNetworkProxyFactory>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The process's one network access manager, shared by the API client and every picture
// download (UI thread). Redirect handling is chosen per request. It takes the system's proxies
// through TNProxyAnswers.
//
// Every request has two limits: the idle time-out (nothing arrives for `idleMs`) and an overall
// deadline of deadlineFactor() times it, so a line that trickles a byte now and then cannot hold
// a request open for minutes. Both end the request the same way: timedOut() is true and the reply
// finishes with an error.
namespace TNNetwork {
QNetworkAccessManager *manager();

QNetworkReply *get(QNetworkRequest request, int idleMs);
QNetworkReply *post(QNetworkRequest request, const QByteArray &body, int idleMs);
// The overall deadline's multiple of the idle time-out: "request_deadline_factor" of the
// settings (2 to 20, default 4).
int deadlineFactor();
// Whether the reply ended by its idle time-out or its overall deadline.
bool timedOut(const QNetworkReply *reply);
}

// The system's proxies for a request, kept for a while per kind of query, scheme, host and port.
// Qt asks the system afresh for every request, and on Linux that is a round trip to libproxy's
// own thread that the UI thread waits out; a chat's pictures come from one host by the dozen.
class TNProxyAnswers : public QNetworkProxyFactory
{
public:
    using Ask = std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)>;
    static constexpr int defaultKeepMs = 60000;
    explicit TNProxyAnswers(Ask ask = &QNetworkProxyFactory::systemProxyForQuery, int keepMs = defaultKeepMs);
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;

private:
    struct Known {
        QList<QNetworkProxy> proxies;
        QDeadlineTimer until;
    };
    // More hosts than this and the answers start over.
    static constexpr int kMaxKnown = 256;
    Ask m_ask;
    int m_keepMs;
    QMutex m_lock;
    QHash<QString, Known> m_known;
};
