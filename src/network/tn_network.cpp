/*
 * Sends GET and POST requests through one shared manager and puts two limits on each: Qt's
 * transfer time-out and the timer of withDeadline(). timedOut() afterwards tells these limits from
 * other errors. The manager asks TNProxyAnswers for proxies; its cache is guarded by a mutex,
 * which is released while the system is asked.
 */
#include "network/tn_network.h"

#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <climits>

#include "network/app_config.h"

namespace {
constexpr char kDeadlinePassed[] = "tnDeadlinePassed";

QNetworkReply *withDeadline(QNetworkReply *reply, int idleMs)
{
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        // Marked before abort(), because abort() emits finished() and a handler of that signal may
        // already ask timedOut().
        reply->setProperty(kDeadlinePassed, true);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    // Multiplied in 64 bits and capped: 600,000,000 ms times 4 would overflow an int. The usual
    // case is small, 15000 ms times 4 giving 60000.
    deadline->start(int(qMin<qint64>(qint64(idleMs) * TNNetwork::deadlineFactor(), INT_MAX)));
    return reply;
}
} // namespace

QNetworkAccessManager *TNNetwork::manager()
{
    // Lives for the whole run.
    static QNetworkAccessManager *manager = [] {
        auto *made = new QNetworkAccessManager();
        made->setProxyFactory(new TNProxyAnswers());
        return made;
    }();
    return manager;
}

TNProxyAnswers::TNProxyAnswers(Ask ask, int keepMs)
    : m_ask(std::move(ask))
    , m_keepMs(keepMs)
{
}

QList<QNetworkProxy> TNProxyAnswers::queryProxy(const QNetworkProxyQuery &query)
{
    const QString key = QStringLiteral("%1\n%2\n%3\n%4").arg(int(query.queryType())).arg(query.protocolTag(), query.peerHostName()).arg(query.peerPort());
    {
        QMutexLocker lock(&m_lock);
        const auto known = m_known.constFind(key);
        if (known != m_known.cend() && !known->until.hasExpired())
            return known->proxies;
    }
    // Asked without the lock: the system may take its time, and other threads may ask meanwhile.
    const QList<QNetworkProxy> proxies = m_ask ? m_ask(query) : QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::NoProxy)};
    QMutexLocker lock(&m_lock);
    // Also drops expired answers, which are otherwise replaced only when the same key is asked
    // again.
    if (m_known.size() >= kMaxKnown)
        m_known.clear();
    m_known.insert(key, Known{proxies, QDeadlineTimer(m_keepMs)});
    return proxies;
}

int TNNetwork::deadlineFactor()
{
    bool ok = false;
    const int factor = AppConfig::instance().value(QStringLiteral("request_deadline_factor")).toInt(&ok);
    return ok && factor >= 2 && factor <= 20 ? factor : 4;
}

QNetworkReply *TNNetwork::get(QNetworkRequest request, int idleMs)
{
    request.setTransferTimeout(idleMs);
    return withDeadline(manager()->get(request), idleMs);
}

QNetworkReply *TNNetwork::post(QNetworkRequest request, const QByteArray &body, int idleMs)
{
    request.setTransferTimeout(idleMs);
    return withDeadline(manager()->post(request, body), idleMs);
}

bool TNNetwork::timedOut(const QNetworkReply *reply)
{
    // An abort by the deadline looks like a caller's own cancel in error(), so the property is
    // what tells them apart.
    return reply->error() == QNetworkReply::TimeoutError || reply->property(kDeadlinePassed).toBool();
}
