#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

// Picture fetching of the account screens. The handler runs only while its context object lives.
namespace AccountBackend {
// Whether a picture address of the service or of another person may be fetched: https, or, in a
// development build, http on this machine (the local stand-in service).
bool isAllowedPictureUrl(const QUrl &url);
// A plain GET of a picture from an allowed address. ok is true only for status 200.
void downloadImage(const QString &address, QObject *context, std::function<void(bool ok, const QByteArray &bytes)> handler);
}
