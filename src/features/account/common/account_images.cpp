/*
 * Turns a picked local file into bounded PNG bytes, sends bytes through the cropper route and
 * hands them to the picture cache. Each file read successfully has its path remembered in a set
 * that lives as long as the process, and wasPicked looks there.
 */
#include "features/account/common/account_images.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include "framework/navigator.h"
#include "ui/tn_round_picture.h"

namespace {
QSet<QString> &picked()
{
    static QSet<QString> set;
    return set;
}
}

QByteArray AccountImages::readPicked(const QUrl &fileUrl)
{
    if (!fileUrl.isLocalFile())
        return {};
    // The canonical path resolves links and is empty for a missing file, so one file has one entry
    // however it was reached.
    const QString path = QFileInfo(fileUrl.toLocalFile()).canonicalFilePath();
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the size test and the PNG see the picture
    // upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // 4000 x 3000 becomes 1000 x 750; 800 x 600 is left alone, not enlarged.
    if (image.width() > 1000 || image.height() > 1000)
        image = image.scaled(1000, 1000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    picked().insert(path);
    return bytes;
}

bool AccountImages::wasPicked(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && picked().contains(canonical);
}

void AccountImages::crop(const QByteArray &bytes, bool isAvatar, double ratio, int maxSizeMiB, QObject *context,
                         std::function<void(const QByteArray &)> done)
{
    const QVariantMap args = {
        {QStringLiteral("isAvator"), isAvatar},
        {QStringLiteral("orignImage"), bytes},
        {QStringLiteral("imageFormat"), QStringLiteral("PNG")},
        {QStringLiteral("initAspectRatio"), ratio},
        {QStringLiteral("maxSizeKB"), maxSizeMiB},
    };
    Navigator::instance()->toNamed(QStringLiteral("/tn-image-cropper-page"), args,
                                   [done](const QVariant &result) { done(result.toByteArray()); }, context);
}

QUrl AccountImages::cacheForDisplay(const QByteArray &bytes, const QString &name)
{
    return TNRoundPictureProvider::keepPicked(bytes, name);
}
