#pragma once

#include <QByteArray>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QStringList>

// The control side of the local stand-in service, the one client every test uses (see
// devservice/README.md). Its address is in the file named by TALVENOR_DEVSERVICE_CONTROL_FILE,
// which the ctest fixture writes. Every call waits for the answer while the event loop runs;
// a request that fails or is refused is reported with a warning and answers false or empty.
class StandinControl
{
public:
    // The control side's base address; empty when the fixture is not running.
    static QString baseUrl()
    {
        QFile file(qEnvironmentVariable("TALVENOR_DEVSERVICE_CONTROL_FILE"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).trimmed();
    }

    // Whether the stand-in answers its health check.
    static bool available() { return !baseUrl().isEmpty() && get(QStringLiteral("/health")).value(QStringLiteral("ok")).toBool(); }

    // Any control request; `status` receives the HTTP status (0 when no answer came).
    static QJsonObject get(const QString &path, int *status = nullptr) { return call("GET", path, {}, status); }
    static QJsonObject post(const QString &path, const QJsonObject &body = {}, int *status = nullptr)
    {
        return call("POST", path, body, status);
    }

    // Store back to the seed; log, outbox, codes, faults and the answer prefix cleared.
    static bool reset() { return ok(QStringLiteral("/reset")); }

    // A new session token for a user: {"ID", "verify", "secretkey"}.
    static QJsonObject newSession(const QString &userId)
    {
        return post(QStringLiteral("/session"), {{QStringLiteral("ID"), userId}});
    }

    // The request log, oldest first, optionally of one command type and one line ("a", "b").
    // Each entry: seq, line, type, headers, verified, refused, body, request, fault, answer.
    static QJsonArray requests(const QString &type = {}, const QString &line = {})
    {
        QStringList query;
        if (!type.isEmpty())
            query << QStringLiteral("type=") + encoded(type);
        if (!line.isEmpty())
            query << QStringLiteral("line=") + encoded(line);
        const QString path = QStringLiteral("/requests") + (query.isEmpty() ? QString() : QLatin1Char('?') + query.join(QLatin1Char('&')));
        return get(path).value(QStringLiteral("requests")).toArray();
    }
    static bool clearRequests() { return ok(QStringLiteral("/requests/clear")); }

    // The code last e-mailed to an address for a purpose ("register" or "reset"); empty if none.
    static QString lastCode(const QString &to, const QString &purpose)
    {
        return get(QStringLiteral("/mail?to=") + encoded(to) + QStringLiteral("&purpose=") + encoded(purpose))
            .value(QStringLiteral("last_code"))
            .toString();
    }

    // Injects a fault of a kind for one command type (or "*") on one line ("a", "b" or "*").
    // `more` adds the kind's own members and "count" (without it the fault stays until cleared).
    static bool fault(const QString &kind, const QString &type = QStringLiteral("*"),
                      const QString &line = QStringLiteral("*"), QJsonObject more = {})
    {
        more.insert(QStringLiteral("kind"), kind);
        more.insert(QStringLiteral("type"), type);
        more.insert(QStringLiteral("line"), line);
        return fault(more);
    }
    // The same from a whole fault request.
    static bool fault(const QJsonObject &request)
    {
        int status = 0;
        post(QStringLiteral("/faults"), request, &status);
        if (status == 200)
            return true;
        qWarning().noquote() << "stand-in: fault not accepted:" << QJsonDocument(request).toJson(QJsonDocument::Compact);
        return false;
    }
    // Clears every fault and ends running stalls.
    static bool clearFaults() { return ok(QStringLiteral("/faults/clear")); }

    // The whole store (no password hashes), and one collection replaced.
    static QJsonObject store() { return get(QStringLiteral("/store")); }
    static bool setStore(const QString &collection, const QJsonValue &value)
    {
        return ok(QStringLiteral("/store/") + collection, {{QStringLiteral("value"), value}});
    }

    // ---- the messaging side (devservice/README.md, "Messaging side")

    // A fresh messaging signature of a user (from a new session).
    static QString userSig(const QString &userId) { return newSession(userId).value(QStringLiteral("secretkey")).toString(); }
    // A message sent as any user to a user (or, with "groupID" in `more`, to a group or topic);
    // `more` may also carry another element ("elemType", "custom", ...). The stored message.
    static QJsonObject imInject(const QString &from, const QString &to, const QString &text, QJsonObject more = {})
    {
        more.insert(QStringLiteral("from"), from);
        if (!to.isEmpty())
            more.insert(QStringLiteral("to"), to);
        if (!more.contains(QStringLiteral("text")))
            more.insert(QStringLiteral("text"), text);
        return post(QStringLiteral("/im/inject"), more).value(QStringLiteral("message")).toObject();
    }
    static QJsonObject imInjectGroup(const QString &from, const QString &groupID, const QString &text)
    {
        return imInject(from, QString(), text, {{QStringLiteral("groupID"), groupID}});
    }
    // Any event to the user's connections.
    static bool imEvent(const QString &user, const QString &event, const QJsonObject &data = {})
    {
        return ok(QStringLiteral("/im/event"), {{QStringLiteral("user"), user}, {QStringLiteral("event"), event}, {QStringLiteral("data"), data}});
    }
    // A raw text frame, as it stands, to the user's connections.
    static bool imRaw(const QString &user, const QString &text)
    {
        int status = 0;
        post(QStringLiteral("/im/raw"), {{QStringLiteral("user"), user}, {QStringLiteral("text"), text}}, &status);
        return status == 200;
    }
    static bool imKick(const QString &user) { return ok(QStringLiteral("/im/kick"), {{QStringLiteral("user"), user}}); }
    static bool imExpire(const QString &user) { return ok(QStringLiteral("/im/expire"), {{QStringLiteral("user"), user}}); }
    // The next `times` calls of an operation answer `code` (-1: until cleared); `silent`: no answer at all.
    static bool imFail(const QString &op, int code, int times = 1, bool silent = false, const QString &desc = {})
    {
        QJsonObject body{{QStringLiteral("op"), op}, {QStringLiteral("code"), code}, {QStringLiteral("times"), times}};
        if (!desc.isEmpty())
            body.insert(QStringLiteral("desc"), desc);
        if (silent)
            body.insert(QStringLiteral("silent"), true);
        return ok(QStringLiteral("/im/fail"), body);
    }
    static bool imClearFailures() { return ok(QStringLiteral("/im/fail/clear")); }
    // Cuts the user's connections (every connection without a user) without a closing handshake.
    static int imDrop(const QString &user = {})
    {
        QJsonObject body;
        if (!user.isEmpty())
            body.insert(QStringLiteral("user"), user);
        return post(QStringLiteral("/im/drop"), body).value(QStringLiteral("dropped")).toInt();
    }
    // The AI's delay ("delay_ms"), scripted "replies" or "malformed" replies.
    static bool imAi(const QJsonObject &body) { return ok(QStringLiteral("/im/ai"), body); }
    // Accepted sends, oldest first: {sender, receiver or groupID, message}.
    static QJsonArray imOutbox(const QString &sender = {})
    {
        QJsonArray out;
        for (const QJsonValue &entry : get(QStringLiteral("/im/outbox")).value(QStringLiteral("outbox")).toArray()) {
            if (sender.isEmpty() || entry.toObject().value(QStringLiteral("sender")).toString() == sender)
                out.append(entry);
        }
        return out;
    }
    static int imCalls(const QString &op) { return get(QStringLiteral("/im/calls")).value(QStringLiteral("calls")).toObject().value(op).toInt(); }
    static bool imClearOutbox() { return ok(QStringLiteral("/im/outbox/clear")); }
    static QStringList imOnline()
    {
        QStringList out;
        for (const QJsonValue &v : get(QStringLiteral("/im/online")).value(QStringLiteral("online")).toArray())
            out.append(v.toString());
        return out;
    }

private:
    static QString encoded(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

    static bool ok(const QString &path, const QJsonObject &body = {})
    {
        int status = 0;
        const QJsonObject answer = post(path, body, &status);
        return status == 200 && answer.value(QStringLiteral("ok")).toBool();
    }

    static QJsonObject call(const QByteArray &method, const QString &path, const QJsonObject &body, int *status)
    {
        if (status)
            *status = 0;
        const QString base = baseUrl();
        if (base.isEmpty()) {
            qWarning().noquote() << "stand-in: no control address; run under ctest with the devservice fixture";
            return {};
        }
        // Kept for the whole run: each test is one process on the main thread.
        static QNetworkAccessManager *http = new QNetworkAccessManager;
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // A GET carries no body: the control side would read it as the start of the next request.
        QNetworkReply *reply = method == "GET" ? http->get(request)
                                               : http->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
        timeout.start(30000);
        if (!reply->isFinished())
            loop.exec();
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray raw = reply->readAll();
        if (status)
            *status = code;
        if (code != 200)
            qWarning().noquote() << "stand-in:" << method << path << code << reply->errorString() << raw.left(300);
        reply->deleteLater();
        return QJsonDocument::fromJson(raw).object();
    }
};
