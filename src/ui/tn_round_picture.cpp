#include "ui/tn_round_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

#include "ui/tn_image_fetch.h"

namespace {
// Pictures larger than this on a side are refused (an avatar is shown a few dozen pixels wide).
constexpr int kMaxSide = 1024;

// The folder the picture fetcher keeps its files in.
QString cacheFolder()
{
    return QFileInfo(TNImageFetcher::cachePathFor(QStringLiteral("x"))).absolutePath();
}

// A cached picture is named by the hex SHA-256 of its key; nothing else is served.
bool isCacheName(const QString &name)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(name).hasMatch();
}
// "r<radius>-<corners>/<name>": the rounded form of the cached or packaged picture <name>.
const QRegularExpression &roundedForm()
{
    static const QRegularExpression form(QStringLiteral("^r([0-9]{1,4})-([0-9]{1,2})/(.+)$"));
    return form;
}

// "qrc/assets/...": a packaged picture (a placeholder), never a path out of the package's
// pictures.
bool isPackagedPath(const QString &name)
{
    return name.startsWith(QLatin1String("qrc/assets/")) && !name.contains(QLatin1String(".."))
            && !name.contains(QLatin1String("//"));
}

// The picture at `path`, decoded no larger than needed to fill `wanted` (its own size when
// invalid); a null picture when it cannot be read or is too large to be a picture shown here.
QImage readPicture(const QString &path, const QSize &wanted)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty() || full.width() > 8 * kMaxSide || full.height() > 8 * kMaxSide)
        return QImage();
    if (wanted.isValid() && (full.width() > 2 * wanted.width() && full.height() > 2 * wanted.height()))
        reader.setScaledSize(full.scaled(2 * wanted.width(), 2 * wanted.height(), Qt::KeepAspectRatioByExpanding));
    else if (!wanted.isValid() && (full.width() > kMaxSide || full.height() > kMaxSide))
        reader.setScaledSize(full.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    return reader.read();
}

// The picture at `path` cut to a circle `side` pixels wide (its own shorter side when 0 or less).
QImage readRound(const QString &path, int side)
{
    QImage picture = readPicture(path, side > 0 ? QSize(side, side) : QSize());
    if (picture.isNull())
        return picture;
    const int target = side > 0 ? std::min(side, kMaxSide) : std::min(std::min(picture.width(), picture.height()), kMaxSide);
    return TNRoundPictureProvider::cutRound(picture, target);
}
} // namespace

TNRoundPictureProvider::TNRoundPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, QQuickImageProvider::ForceAsynchronousImageLoading)
{
}

void TNRoundPictureProvider::ensureInstalled(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(QLatin1String(kName)))
        engine->addImageProvider(QLatin1String(kName), new TNRoundPictureProvider());
}

QUrl TNRoundPictureProvider::roundUrl(const QUrl &picture)
{
    if (!picture.isLocalFile())
        return QUrl();
    const QFileInfo file(picture.toLocalFile());
    if (file.absolutePath() != cacheFolder() || !isCacheName(file.fileName()))
        return QUrl();
    return QUrl(QStringLiteral("image://") + QLatin1String(kName) + QLatin1Char('/') + file.fileName());
}

QUrl TNRoundPictureProvider::roundedUrl(const QUrl &picture, qreal radius, int corners)
{
    const int pixels = qRound(radius);
    corners &= TNRoundPictures::AllCorners;
    if (pixels <= 0 || pixels > 9999 || corners == 0)
        return QUrl();
    QString name;
    if (picture.scheme() == QLatin1String("qrc")) {
        name = QStringLiteral("qrc") + picture.path();
        if (!isPackagedPath(name))
            return QUrl();
    } else {
        const QUrl round = roundUrl(picture);
        if (round.isEmpty())
            return QUrl();
        name = round.path().mid(1);
    }
    return QUrl(QStringLiteral("image://%1/r%2-%3/%4").arg(QLatin1String(kName)).arg(pixels).arg(corners).arg(name));
}

QImage TNRoundPictureProvider::cutRounded(const QImage &picture, const QSize &size, qreal radius, int corners)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (picture.isNull() || size.isEmpty())
        return out;
    const qreal r = std::clamp(radius, 0.0, std::min(size.width(), size.height()) / 2.0);
    const QRectF box(0, 0, size.width(), size.height());
    // The outline: a quarter circle at each rounded corner, a right angle at the others.
    QPainterPath outline;
    const auto corner = [&](int which) { return (corners & which) ? r : 0.0; };
    const qreal tl = corner(TNRoundPictures::TopLeft), tr = corner(TNRoundPictures::TopRight);
    const qreal br = corner(TNRoundPictures::BottomRight), bl = corner(TNRoundPictures::BottomLeft);
    outline.moveTo(box.left() + tl, box.top());
    outline.lineTo(box.right() - tr, box.top());
    if (tr > 0)
        outline.arcTo(QRectF(box.right() - 2 * tr, box.top(), 2 * tr, 2 * tr), 90, -90);
    outline.lineTo(box.right(), box.bottom() - br);
    if (br > 0)
        outline.arcTo(QRectF(box.right() - 2 * br, box.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    outline.lineTo(box.left() + bl, box.bottom());
    if (bl > 0)
        outline.arcTo(QRectF(box.left(), box.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    outline.lineTo(box.left(), box.top() + tl);
    if (tl > 0)
        outline.arcTo(QRectF(box.left(), box.top(), 2 * tl, 2 * tl), 180, -90);
    outline.closeSubpath();
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // Filled through a brush, not a clip: the edge is smoothed like the circle's.
    QImage filled(size, QImage::Format_ARGB32_Premultiplied);
    filled.fill(Qt::transparent);
    {
        QPainter fill(&filled);
        fill.setRenderHint(QPainter::SmoothPixmapTransform);
        fill.drawImage(QRect((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                             scaled.width(), scaled.height()),
                       picture);
    }
    painter.setBrush(filled);
    painter.drawPath(outline);
    return out;
}

QImage TNRoundPictureProvider::roundCached(const QUrl &picture, int side)
{
    const QUrl round = roundUrl(picture);
    if (round.isEmpty() || side <= 0)
        return QImage();
    return readRound(cacheFolder() + round.path(), side);
}

QImage TNRoundPictureProvider::cutRound(const QImage &picture, int side)
{
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (picture.isNull() || side <= 0)
        return out;
    // Fill the square like a cropping fill: the shorter side fits, the middle is kept.
    const QSize scaled = picture.size().scaled(side, side, Qt::KeepAspectRatioByExpanding);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    painter.drawImage(QRect((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled.width(), scaled.height()),
                      picture);
    return out;
}

QImage TNRoundPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage picture;
    const auto rounded = roundedForm().match(id);
    const QString name = rounded.hasMatch() ? rounded.captured(3) : id;
    QString path;
    if (isCacheName(name))
        path = cacheFolder() + QLatin1Char('/') + name;
    else if (rounded.hasMatch() && isPackagedPath(name))
        path = QLatin1Char(':') + name.mid(3);
    if (!path.isEmpty()) {
        if (rounded.hasMatch()) {
            // A rectangle at the size shown (both sides), else at the picture's own.
            const QSize wanted = requestedSize.width() > 0 && requestedSize.height() > 0
                    ? requestedSize.boundedTo(QSize(kMaxSide, kMaxSide))
                    : QSize();
            picture = readPicture(path, wanted);
            if (!picture.isNull()) {
                const QSize target = wanted.isValid() ? wanted : picture.size().boundedTo(QSize(kMaxSide, kMaxSide));
                picture = cutRounded(picture, target, rounded.captured(1).toInt(), rounded.captured(2).toInt());
            }
        } else {
            picture = readRound(path, requestedSize.isValid() ? std::max(requestedSize.width(), requestedSize.height()) : 0);
        }
    }
    if (size)
        *size = picture.size();
    return picture;
}

QUrl TNRoundPictureProvider::keepPicked(const QByteArray &bytes, const QString &name)
{
    // A new name for every copy, so a picture shown before is never taken from Qt's cache.
    static int counter = 0;
    const QString path = TNImageFetcher::cachePathFor(QStringLiteral("tn-picked-%1-%2").arg(name).arg(++counter));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return QUrl::fromLocalFile(path);
}

TNRoundPictures *TNRoundPictures::create(QQmlEngine *engine, QJSEngine *)
{
    TNRoundPictureProvider::ensureInstalled(engine);
    return new TNRoundPictures();
}
