#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// Picking and cropping pictures for the account pages.
namespace AccountImages {
// Reads a picked local file, scaled down to fit 1000 x 1000, as PNG bytes; empty when it cannot.
// The file is remembered as one the user picked (the preview then may show it).
QByteArray readPicked(const QUrl &fileUrl);
// Opens the cropper; `done` receives the bytes, or nothing when the user left without saving.
void crop(const QByteArray &bytes, bool isAvatar, double ratio, int maxSizeMiB, QObject *context,
          std::function<void(const QByteArray &)> done);
// Keeps bytes in the picture cache for display (round avatars can cut them) and gives the file's address.
QUrl cacheForDisplay(const QByteArray &bytes, const QString &name);
// Local files the user picked in this run.
bool wasPicked(const QString &path);
}
