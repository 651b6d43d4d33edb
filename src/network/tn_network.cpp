#include "network/tn_network.h"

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
        reply->setProperty(kDeadlinePassed, true);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(int(qMin<qint64>(qint64(idleMs) * TNNetwork::deadlineFactor(), INT_MAX)));
    return reply;
}
} // namespace

QNetworkAccessManager *TNNetwork::manager()
{
    // Lives for the whole run.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return manager;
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
    return reply->error() == QNetworkReply::TimeoutError || reply->property(kDeadlinePassed).toBool();
}
