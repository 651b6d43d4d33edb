#pragma once

#include <QByteArray>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Round and rounded pictures without a mask layer per item (the software renderer draws none):
// the picture is cut once, off the UI thread, at the size it is shown, and Qt's picture cache
// shares the result between every item that shows the same picture at the same size and radius.
// Serves "image://tnround/<name>" (a circle) and "image://tnround/r<radius>-<corners>/<name>" (a
// rounded rectangle, the radius in device pixels, the corners a mask of TNRoundPictures::Corner)
// for the files of the client's picture cache (named by their key's hash), and the rounded form
// of a packaged picture ("r<radius>-<corners>/qrc/assets/images/..."), nothing else.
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
    // The rounded form of a file in the picture cache or of a packaged picture, `radius` device
    // pixels on the `corners` given (a mask of TNRoundPictures::Corner); empty for anything else.
    static QUrl roundedUrl(const QUrl &picture, qreal radius, int corners);
    // The file of the picture cache `picture` names (as TNNetworkImage gives it), read no larger
    // than needed and cut to a circle `side` pixels wide; null for any other file or one that
    // does not read as a picture. Safe off the UI thread.
    static QImage roundCached(const QUrl &picture, int side);
    // The picture filling `side` x `side` (cropped to the middle), cut to a circle.
    static QImage cutRound(const QImage &picture, int side);
    // The picture filling `size` (cropped to the middle), its `corners` rounded by `radius`
    // (at most half the shorter side); the other corners stay square.
    static QImage cutRounded(const QImage &picture, const QSize &size, qreal radius, int corners);
    // Keeps the bytes of a picture the user picked in the picture cache, where round pieces can
    // cut it (`name` tells the copies apart); the file's address, empty when it cannot be written.
    static QUrl keepPicked(const QByteArray &bytes, const QString &name);
};

// The addresses QML shows round pictures by: a picked picture kept by keepPicked, cut to a
// circle, and any cached or packaged picture cut to a rounded rectangle, under every renderer
// (the software renderer draws no shader clip).
class TNRoundPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Corner { TopLeft = 1, TopRight = 2, BottomRight = 4, BottomLeft = 8, AllCorners = 15 };
    Q_ENUM(Corner)
    static TNRoundPictures *create(QQmlEngine *engine, QJSEngine *);
    // The round form of a kept picture; empty for anything else.
    Q_INVOKABLE static QUrl round(const QUrl &picture) { return TNRoundPictureProvider::roundUrl(picture); }
    // The rounded form of a cached or packaged picture (`radius` in device pixels); empty for
    // anything else.
    Q_INVOKABLE static QUrl rounded(const QUrl &picture, qreal radius, int corners = AllCorners)
    {
        return TNRoundPictureProvider::roundedUrl(picture, radius, corners);
    }

private:
    explicit TNRoundPictures(QObject *parent = nullptr) : QObject(parent) {}
};
