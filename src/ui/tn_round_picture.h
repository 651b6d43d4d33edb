#pragma once

#include <QByteArray>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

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
    // Keeps the bytes of a picture the user picked in the picture cache, where round pieces can
    // cut it (`name` tells the copies apart); the file's address, empty when it cannot be written.
    static QUrl keepPicked(const QByteArray &bytes, const QString &name);
};

// The addresses QML shows round pictures by: a picked picture kept by keepPicked, cut to a
// circle under every renderer (the software renderer draws no shader clip).
class TNRoundPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static TNRoundPictures *create(QQmlEngine *engine, QJSEngine *);
    // The round form of a kept picture; empty for anything else.
    Q_INVOKABLE static QUrl round(const QUrl &picture) { return TNRoundPictureProvider::roundUrl(picture); }

private:
    explicit TNRoundPictures(QObject *parent = nullptr) : QObject(parent) {}
};
