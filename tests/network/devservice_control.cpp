/*
 * Sends control requests and raw posts to the test service and makes Qt's asynchronous network
 * calls look synchronous. Requests share one access manager, and waitFor runs a local event loop
 * until the reply ends or time runs out. The JSON helpers go through get and post, which put the
 * address from baseUrl before the path.
 */
#include "devservice_control.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {
QNetworkAccessManager &http()
{
    // Built on first use, so that the application object can exist before it.
    static QNetworkAccessManager manager;
    return manager;
}

// Takes over the reply and schedules its deletion, so callers must not use it afterwards. If 30
// seconds pass first, whatever has arrived is returned and the status may be 0.
QByteArray waitFor(QNetworkReply *reply, int *status, QByteArray *refusal = nullptr)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (refusal)
        *refusal = reply->rawHeader("X-Standin-Refused");
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}
} // namespace

QString DevControl::baseUrl()
{
    // The file is read once per process; without it the run aborts.
    static QString url = [] {
        QFile f(qEnvironmentVariable("TALVENOR_DEVSERVICE_CONTROL_FILE"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("no control file: run under ctest with the devservice fixture");
        return QString::fromUtf8(f.readAll()).trimmed();
    }();
    return url;
}

QJsonDocument DevControl::get(const QString &path, int *status)
{
    QNetworkRequest request(QUrl(baseUrl() + path));
    return QJsonDocument::fromJson(waitFor(http().get(request), status));
}

QJsonDocument DevControl::post(const QString &path, const QJsonObject &body, int *status)
{
    QNetworkRequest request(QUrl(baseUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return QJsonDocument::fromJson(waitFor(http().post(request, QJsonDocument(body).toJson()), status));
}

void DevControl::reset()
{
    post(QStringLiteral("/reset"));
}

void DevControl::fault(const QJsonObject &faultRequest)
{
    int status = 0;
    post(QStringLiteral("/faults"), faultRequest, &status);
    // A refused fault only warns, and the test carries on without it.
    if (status != 200)
        qWarning("fault not accepted: %s", QJsonDocument(faultRequest).toJson().constData());
}

QJsonObject DevControl::newSession(const QString &userId)
{
    return post(QStringLiteral("/session"), {{"ID", userId}}).object();
}

QList<QJsonObject> DevControl::requests()
{
    const QJsonDocument doc = get(QStringLiteral("/requests"));
    // Accepts a bare array or an object holding it under "requests".
    const QJsonArray list = doc.isArray() ? doc.array() : doc.object().value("requests").toArray();
    QList<QJsonObject> out;
    for (const QJsonValue &v : list)
        out << v.toObject();
    return out;
}

int rawPost(const QString &url, const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers,
            QByteArray *refusal, QByteArray *answer)
{
    QNetworkRequest request{QUrl(url)};
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    int status = 0;
    const QByteArray a = waitFor(http().post(request, body), &status, refusal);
    if (answer)
        *answer = a;
    return status;
}
