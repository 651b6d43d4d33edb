/*
 * Sends one local picture or video to the messaging service over HTTP and hands back the service's
 * answer. configuredUrl picks the address, and the empty one it gives on failure is what upload
 * answers with an invalid-parameters code. upload then checks that the file opens, its size and
 * its type, in that order, and posts the bytes. readAnswer reduces a reply, a time-out or a broken
 * transfer to one code, description and data.
 */
#include "im_upload.h"

#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <cmath>

#include "im_connection.h"
#include "im_types.h"
#include "network/app_config.h"
#include "network/tn_network.h"

namespace ImUpload {

QUrl configuredUrl(QString *problem)
{
    const AppConfig &config = AppConfig::instance();
    const QString text = config.value(QStringLiteral("im_upload_url"));
    const QUrl url(text, QUrl::StrictMode);
    QString why;
    const QString scheme = url.scheme().toLower();
    const bool allowed = url.isValid() && !url.host().isEmpty()
                         && (scheme == QLatin1String("https")
                             || (!config.isRelease() && scheme == QLatin1String("http") && AppConfig::isLoopbackLine(url.host())));
    // Tested first because an empty text also fails the check above and would otherwise get the
    // message about https.
    if (text.isEmpty())
        why = QStringLiteral("the settings name no upload address (im_upload_url)");
    else if (!allowed)
        why = QStringLiteral("the upload address must be https (http only to this machine in development builds)");
    // Written on success too, so a reason left from an earlier call is cleared.
    if (problem)
        *problem = why;
    return why.isEmpty() ? url : QUrl();
}

QString contentTypeOf(const QByteArray &head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    if (head.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    // Bytes 4 to 7 must read "ftyp". The length test asks for the four bytes after it as well, but
    // their content is not compared.
    if (head.size() >= 12 && head.mid(4, 4) == "ftyp")
        return QStringLiteral("video/mp4");
    return QString();
}

Answer readAnswer(const QByteArray &body, int status, bool timedOut, const QString &transferError)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body.left(64 * 1024));
    const QJsonObject answer = doc.object();
    const QJsonValue code = answer.value(QStringLiteral("code"));
    // A usable answer wins over the HTTP status and the time-out flag: status 403 with {"code":
    // 70001} gives 70001. A body cut at 64 KiB no longer parses and ends up here.
    if (!doc.isObject() || !code.isDouble()) {
        return {timedOut ? ImCode::timeout : ImCode::disconnected,
                QStringLiteral("upload failed (%1)").arg(status ? QString::number(status) : transferError),
                {}};
    }
    // A code outside the whole numbers a service sends reads as a failure of the line.
    const double number = code.toDouble();
    // 2147483648 and 1.5 are both refused; the range test must come before the cast to int below.
    if (!(number >= -2147483648.0 && number <= 2147483647.0) || number != std::trunc(number))
        return {ImCode::disconnected, QStringLiteral("upload failed (unreadable answer)"), {}};
    return {int(number), answer.value(QStringLiteral("desc")).toString(), answer.value(QStringLiteral("data")).toObject()};
}

void upload(const QUrl &url, const QString &userID, const QString &userSig, const QString &filePath,
            QObject *context, std::function<void(int, const QString &, const QJsonObject &)> done)
{
    // Defers the failure to the event loop, so done does not run before upload has returned.
    auto later = [context, done](int code, const QString &desc) {
        QTimer::singleShot(0, context, [done, code, desc] { done(code, desc, {}); });
    };
    if (!url.isValid()) {
        later(ImCode::invalidParameters, QStringLiteral("no upload address"));
        return;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        later(ImCode::invalidParameters, QStringLiteral("file cannot be read"));
        return;
    }
    // Checked before readAll, so an oversized file is not loaded into memory.
    if (file.size() > maxBytes) {
        later(6013, QStringLiteral("file larger than 20 MiB")); // the service's code for a file too large
        return;
    }
    const QByteArray body = file.readAll();
    const QString type = contentTypeOf(body.left(16));
    if (type.isEmpty()) {
        later(ImCode::invalidParameters, QStringLiteral("only PNG, JPEG and MP4 files can be sent"));
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    request.setRawHeader("X-Im-User", userID.toUtf8());
    request.setRawHeader("X-Im-Sig", userSig.toUtf8());
    // Keeps the user and signature headers from following a redirect to another address. A 302
    // without a JSON answer ends as "upload failed (302)".
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The time limit is at least 30000, even when the connection's default is shorter.
    QNetworkReply *reply = TNNetwork::post(request, body, qMax(ImConnection::defaultTimeoutMs(), 30000));
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        reply->deleteLater();
        // Without an HTTP response the status attribute converts to 0, which makes readAnswer
        // describe the transfer error instead.
        const Answer answer = readAnswer(reply->read(64 * 1024),
                                         reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                         TNNetwork::timedOut(reply), reply->errorString());
        done(answer.code, answer.desc, answer.data);
    });
}
}
