/*
 * Sends blocking JSON requests to a base address that it reads from a file named by an environment
 * variable. Both verbs share one helper, which spins a local event loop until the reply finishes
 * or ten seconds pass, so callers get a plain return value. available() tells beforehand whether
 * an address was found.
 */
#pragma once

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

// The control side of the local stand-in service (reset, sessions, faults, the store).
class StandinControl
{
public:
    StandinControl()
    {
        QFile file(qEnvironmentVariable("TALVENOR_DEVSERVICE_CONTROL_FILE"));
        if (file.open(QIODevice::ReadOnly))
            m_base = QString::fromUtf8(file.readAll()).trimmed();
    }
    bool available() const { return !m_base.isEmpty(); }

    QJsonObject get(const QString &path) { return call("GET", path, {}); }
    QJsonObject post(const QString &path, const QJsonObject &body = {}) { return call("POST", path, body); }

private:
    QJsonObject call(const QByteArray &verb, const QString &path, const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = verb == "GET" ? m_http.get(request)
                                             : m_http.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        // Whatever is not a JSON object, such as an empty body after the ten seconds, comes back
        // as an empty object.
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }
    QNetworkAccessManager m_http;
    QString m_base;
};
