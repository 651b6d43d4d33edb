#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// What the account screens need of the service layer besides the API client, in one place: the
// instant-messaging sign-in and log-out, the loading overlay and build-time settings (pictures
// go through the one picture path: TNPicturePolicy and TNImageFetcher). Completions reach a
// caller only while its context object lives.
namespace AccountBackend {
using ImHandler = std::function<void(int code, const QString &desc)>;

void imLogin(const QString &userId, const QString &userSig, QObject *context, ImHandler handler);
void imLogout(QObject *context, ImHandler handler);
// Tells the message observers that the user logged out.
void postImLogoutNotification();

void showLoading();
void closeLoading();
// Closes the overlay, then shows the text as a toast.
void requestErrorTip(const QString &text);
// Sends an "edit_User_Self_Profile" command, reads the profile back and stores it, keeping the
// session's ID and tokens. `finished` hears whether both steps succeeded (only while `owner`
// lives); a failure has shown its toast already.
void saveOwnProfile(QObject *owner, const QVariantMap &command, std::function<void(bool)> finished);

QString clientVersion();
QString platformValue();
QString makerSite();
QStringList emailDomains();
}
