#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The stand-in service's control side as the tests use it: its address comes from the file
// named by TALVENOR_DEVSERVICE_CONTROL_FILE.
namespace DevControl {
QString baseUrl();
// Synchronous JSON requests (the event loop runs meanwhile). `status` receives the HTTP status.
QJsonDocument get(const QString &path, int *status = nullptr);
QJsonDocument post(const QString &path, const QJsonObject &body = {}, int *status = nullptr);
void reset();
void fault(const QJsonObject &faultRequest);
QJsonObject newSession(const QString &userId);
// The request log, newest last.
QList<QJsonObject> requests();
}

// A raw POST to an API line with the given body and headers, outside the client (to send
// requests the client would never send). Returns the status; `refusal` gets the stand-in's
// X-Standin-Refused header.
int rawPost(const QString &url, const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers,
            QByteArray *refusal = nullptr, QByteArray *answer = nullptr);
