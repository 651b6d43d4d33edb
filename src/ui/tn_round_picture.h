#pragma once

#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

class QQmlEngine;

// Round pictures (avatars) without a mask layer per item: the picture is cut to a circle once,
// off the UI thread, at the size it is shown, and Qt's picture cache shares the result between
// every item that shows the same picture at the same size. Serves "image://tnround/<name>" for
// the files of the client's picture cache (named by their key's hash), nothing else.
class TNRoundPictureProvider : public QQuickImageProvider
{
public:
    static constexpr const char *kName = "tnround";
    TNRoundPictureProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Adds the provider to `engine` once.
    static void ensureInstalled(QQmlEngine *engine);
    // The round form of a file in the picture cache; empty for anything else.
    static QUrl roundUrl(const QUrl &picture);
    // The picture filling `side` x `side` (cropped to the middle), cut to a circle.
    static QImage cutRound(const QImage &picture, int side);
};
