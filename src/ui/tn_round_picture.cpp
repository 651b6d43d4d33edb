#include "ui/tn_round_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSaveFile>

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
    if (isCacheName(id)) {
        const QString path = cacheFolder() + QLatin1Char('/') + id;
        QImageReader reader(path);
        const QSize full = reader.size();
        const int side = requestedSize.isValid() ? std::max(requestedSize.width(), requestedSize.height()) : 0;
        if (full.isValid() && full.width() <= 8 * kMaxSide && full.height() <= 8 * kMaxSide) {
            // Decode no larger than needed.
            if (side > 0 && (full.width() > 2 * side || full.height() > 2 * side))
                reader.setScaledSize(full.scaled(2 * side, 2 * side, Qt::KeepAspectRatioByExpanding));
            picture = reader.read();
        }
        if (!picture.isNull()) {
            const int target = side > 0 ? std::min(side, kMaxSide)
                                        : std::min(std::min(picture.width(), picture.height()), kMaxSide);
            picture = cutRound(picture, target);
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
