#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Packaged pictures drawn in one colour or in a gradient (the tinted and gradient icons). The
// picture is recoloured once on the C++ side, at the size it is shown, and Qt's picture cache
// keeps the result by source, colour and size, so an icon keeps its colour under every renderer
// (the software renderer draws no shader) and no icon needs a layer of its own. Serves
// "image://tntint/..." for packaged pictures (qrc) only, and the avatars' marks (a circle with a
// letter), drawn once per letter, colours and size instead of a rounded item per avatar, and the
// loading pictures' spinner, drawn once per colour and pixel ratio. It also draws the marks the
// chat rows lay over their pieces (a video's play mark, a reply's mark back to its quote).
class TNTintedPictureProvider : public QQuickImageProvider
{
public:
    static constexpr const char *kName = "tntint";
    // Pictures are never made larger than this on a side.
    static constexpr int kMaxSide = 1024;
    TNTintedPictureProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    // Adds the provider to `engine` once.
    static void ensureInstalled(QQmlEngine *engine);

    // The colours of `picture` mixed towards `tint` by the tint's alpha, its alpha kept.
    static QImage tinted(const QImage &picture, const QColor &tint);
    // The shape of `picture` (its alpha) filled left to right from `start` to `end`.
    static QImage gradientFilled(const QImage &picture, const QColor &start, const QColor &end);
    // A packaged picture decoded to fit `requested` (either side may be 0 or less: free),
    // keeping its aspect; null for anything but a packaged picture.
    static QImage packaged(const QString &path, const QSize &requested);
    // The mark of an avatar without its picture: a circle of `fill` edged in `ink` at a third of
    // its strength, holding `initial` in `ink`, or the person sign in `ink` when it is empty;
    // `side` pixels square, the edge `ratio` pixels wide (the screen's pixel ratio).
    static QImage avatarMark(const QString &initial, const QColor &fill, const QColor &ink, int side, qreal ratio);
    // The spinner of a loading picture: a ring 24 units wide, its line 2 units, with a dot of 6
    // units on its top, in `ink`, centred in a square of kSpinnerSide units (the dot stands out
    // of the ring, and the square turns about the ring's centre); `ratio` pixels to a unit.
    static constexpr int kSpinnerSide = 28;
    static QImage spinnerMark(const QColor &ink, qreal ratio);
    // A video's play mark: a half-black circle `side` pixels across holding a white triangle
    // pointing right, a unit right of centre so it looks centred.
    static QImage playMark(int side);
    // A leftwards arrow with a hook (a reply's way back to what it quotes), in `ink`, `side`
    // pixels square.
    static QImage jumpMark(const QColor &ink, int side);
};

// The addresses QML shows tinted icons by.
class TNIconTint : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How many units wide the spinner's square is.
    Q_PROPERTY(int spinnerSide READ spinnerSide CONSTANT FINAL)
public:
    static TNIconTint *create(QQmlEngine *engine, QJSEngine *);
    int spinnerSide() const { return TNTintedPictureProvider::kSpinnerSide; }
    // The packaged picture `source` drawn in `color`; empty for an empty or non-packaged source.
    Q_INVOKABLE static QUrl tinted(const QUrl &source, const QColor &color);
    // The packaged picture `source` filled with a left-to-right gradient.
    Q_INVOKABLE static QUrl gradient(const QUrl &source, const QColor &start, const QColor &end);
    // The mark of an avatar until its picture shows (see TNTintedPictureProvider::avatarMark):
    // the first user-perceived character of `name`, upper-cased, or the person sign without one.
    Q_INVOKABLE static QUrl avatarMark(const QString &name, const QColor &fill, const QColor &ink, qreal ratio);
    // The spinner of a loading picture (see TNTintedPictureProvider::spinnerMark), drawn for
    // the screen's pixel `ratio`; empty for an invalid colour.
    Q_INVOKABLE static QUrl spinner(const QColor &ink, qreal ratio);
    // The first user-perceived character of `name`, trimmed and upper-cased ("" for none).
    static QString initialOf(const QString &name);

private:
    explicit TNIconTint(QObject *parent = nullptr) : QObject(parent) {}
};
