#pragma once

#include <QByteArray>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

namespace Standin {
// One request to the stand-in service's control side, whose address is in the file named by
// TALVENOR_DEVSERVICE_CONTROL_FILE; its JSON answer, or an empty object.
inline QJsonObject control(const QByteArray &method, const QString &path, const QJsonObject &body = {})
{
    QFile file(qEnvironmentVariable("TALVENOR_DEVSERVICE_CONTROL_FILE"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QUrl base(QString::fromUtf8(file.readAll()).trimmed());
    static QNetworkAccessManager http;
    QNetworkRequest request(base.resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A GET carries no body: the control side would read it as the start of the next request.
    QNetworkReply *reply = method == "GET" ? http.get(request)
                                           : http.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray raw = reply->readAll();
    const QJsonObject answer = QJsonDocument::fromJson(raw).object();
    if (answer.isEmpty())
        qWarning() << "control" << path << reply->error() << reply->errorString() << raw.left(300);
    reply->deleteLater();
    return answer;
}
}
