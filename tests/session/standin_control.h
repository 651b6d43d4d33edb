/*
 * Sends HTTP requests to a control address read from a file and hands back the JSON answer. The
 * small helpers build a path and go through call(), which holds the test in a nested event loop
 * until the reply ends or ten seconds pass. When no usable answer comes, the helpers that return
 * data yield an empty value.
 */
#pragma once

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

// The control side of the shared stand-in service, for tests: reset, request log, e-mailed
// codes, faults.
namespace Standin {
inline QString base()
{
    // The file is read again at each call. Trimming drops a trailing newline, which would
    // otherwise land in the middle of the URL.
    QFile file(qEnvironmentVariable("TALVENOR_DEVSERVICE_CONTROL_FILE"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

inline QJsonValue call(const QString &method, const QString &path, const QJsonObject &body = {})
{
    static QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(base() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = method == QLatin1String("GET")
        ? manager.get(request)
        : manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a reply that comes first ends the wait and the timer
    // goes away with the loop.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    // Anything but an object, an empty or unparsable body included, comes back as an array, so a
    // caller's toObject() then gives an empty object.
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

inline void reset() { call(QStringLiteral("POST"), QStringLiteral("/reset")); }
inline void clearRequests() { call(QStringLiteral("POST"), QStringLiteral("/requests/clear")); }
inline void clearFaults() { call(QStringLiteral("POST"), QStringLiteral("/faults/clear")); }
inline void fault(const QJsonObject &faultRequest) { call(QStringLiteral("POST"), QStringLiteral("/faults"), faultRequest); }

// The logged requests of one command type, oldest first.
inline QJsonArray requests(const QString &type = QString())
{
    const QString path = type.isEmpty() ? QStringLiteral("/requests") : QStringLiteral("/requests?type=") + type;
    const QJsonValue v = call(QStringLiteral("GET"), path);
    return v.isArray() ? v.toArray() : v.toObject().value(QStringLiteral("requests")).toArray();
}

inline QString lastCode(const QString &to, const QString &purpose)
{
    // Encoding keeps reserved characters out of the query syntax: a+b is sent as a%2Bb.
    const QString query = QStringLiteral("/mail?to=") + QString::fromLatin1(QUrl::toPercentEncoding(to))
        + QStringLiteral("&purpose=") + QString::fromLatin1(QUrl::toPercentEncoding(purpose));
    return call(QStringLiteral("GET"), query)
        .toObject().value(QStringLiteral("last_code")).toString();
}

inline QJsonObject store() { return call(QStringLiteral("GET"), QStringLiteral("/store")).toObject(); }
}
