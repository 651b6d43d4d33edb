#pragma once

// Upload of the file of a picture or video message to the messaging service's upload address
// ("im_upload_url" in the settings): a POST of the raw bytes with the user and signature headers;
// the answer {"code", "desc", "data": {"url", "size", "width", "height"}} is passed on. Neither the
// signature nor the file's content is logged.

#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <functional>

namespace ImUpload {
constexpr qint64 maxBytes = 20 * 1024 * 1024;
// The upload address of the settings; empty, with a reason, when none may be used (https, or
// http to this machine in development builds).
QUrl configuredUrl(QString *problem = nullptr);
// "image/png", "image/jpeg" or "video/mp4" from the file's first bytes; empty for anything else.
QString contentTypeOf(const QByteArray &head);
// The one reader of the upload's answer: the service's code, description and data when the body
// is such an object (at most its first 64 KiB are read); otherwise a time-out (`timedOut`) or a
// lost line, with the HTTP status or the transfer's error in the description.
struct Answer {
    int code = 0;
    QString desc;
    QJsonObject data;
};
Answer readAnswer(const QByteArray &body, int status, bool timedOut, const QString &transferError);
// Uploads the file; `done` gets code, description and data on a later turn (never when `context`
// is gone).
void upload(const QUrl &url, const QString &userID, const QString &userSig, const QString &filePath,
            QObject *context, std::function<void(int code, const QString &desc, const QJsonObject &data)> done);
}
