#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// What the account screens need of the service layer, in one place: API commands, the
// instant-messaging sign-in and log-out, the loading overlay, picture downloads, build-time
// settings and the URL launcher. Completions reach a caller only while its context object lives.
namespace AccountBackend {
struct Envelope {
    bool isSuccess = false;
    qint64 code = 0;
    QString error;
    QJsonObject json;
};
using EnvelopeHandler = std::function<void(const Envelope &)>;
using ImHandler = std::function<void(int code, const QString &desc)>;

void post(const QJsonObject &command, bool enablePrint, QObject *context, EnvelopeHandler handler);

void imLogin(const QString &userId, const QString &userSig, QObject *context, ImHandler handler);
void imLogout(QObject *context, ImHandler handler);
// Tells the message observers that the user logged out.
void postImLogoutNotification();

void showLoading();
void closeLoading();
// Closes the overlay, then shows the text as a toast.
void requestErrorTip(const QString &text);

// A plain GET of a picture; only https addresses are fetched. ok is true only for status 200.
void downloadImage(const QString &address, QObject *context, std::function<void(bool ok, const QByteArray &bytes)> handler);

QString clientVersion();
QString platformValue();
QString makerSite();
QStringList emailDomains();

// Opens an address in the platform's browser; replaceable in tests.
std::function<bool(const QUrl &)> &urlLauncher();
}
