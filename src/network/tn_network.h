#pragma once

#include <QByteArray>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The process's one network access manager, shared by the API client and every picture
// download (UI thread). Redirect handling is chosen per request.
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
