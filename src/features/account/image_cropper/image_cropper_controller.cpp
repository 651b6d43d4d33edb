/*
 * Turns a picture's bytes into an encoded crop. onInit decodes the picture and reads ratio, format
 * and size limit from the route's arguments; the user's actions then change only m_state, and the
 * source picture stays untouched. refreshDisplay writes a rotated preview file for QML, while save
 * renders the crop from the full source, encodes it, shrinks it toward the limit and hands it back
 * as the route's result. The rectangle is kept in fractions, so it fits the preview and the source
 * alike.
 */
#include "features/account/image_cropper/image_cropper_controller.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTransform>

#include "features/account/common/account_common.h"
#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

namespace {
// Returns empty bytes when the encoder fails, which the callers use as their error test. A quality
// of -1 selects Qt's default for the format.
QByteArray encodeAs(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return {};
    return bytes;
}
}

TnImageCropperPageController::TnImageCropperPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void TnImageCropperPageController::onInit()
{
    TNBaseGetXController::onInit();
    const RouteArguments::Reader args(this);
    m_isAvator = args.value(QStringLiteral("isAvator")).toBool();
    const QString format = args.value(QStringLiteral("imageFormat")).toString().toUpper();
    // Anything but PNG in any letter case, a missing value included, becomes JPEG.
    m_format = format == QLatin1String("PNG") ? QStringLiteral("PNG") : QStringLiteral("JPEG");
    const QVariant ratio = args.value(QStringLiteral("initAspectRatio"));
    if (ratio.isValid() && !ratio.isNull() && ratio.toDouble() > 0)
        m_initialRatio = ratio.toDouble();
    const QVariant max = args.value(QStringLiteral("maxSizeKB"));
    bool ok = false;
    const qlonglong mib = max.toLongLong(&ok);
    // Only whole numbers held in a numeric type count: 3 and 3.0 are taken, while 2.5 or the text
    // "3" leave the default limit in place.
    const bool whole = ok && (max.typeId() == QMetaType::Int || max.typeId() == QMetaType::LongLong
                              || max.typeId() == QMetaType::UInt || max.typeId() == QMetaType::ULongLong
                              || (max.typeId() == QMetaType::Double && max.toDouble() == double(mib)));
    // The argument is taken in units of 1024 * 1024 bytes, whatever its name says: 3 gives 3145728
    // bytes.
    if (whole && mib > 0)
        m_limit = mib * 1024 * 1024;
    m_source = QImage::fromData(args.value(QStringLiteral("orignImage")).toByteArray());
    m_state.aspectRatio = m_initialRatio;
    // Needs m_source to be decoded already, because shownSize reads the picture's size.
    m_state.rect = fittedRect(m_initialRatio, shownSize());
    refreshDisplay();
}

QVariantList TnImageCropperPageController::ratioOptions() const
{
    // The order must match the list in chooseRatio, which is addressed by the same index.
    return {LanguageConfig::translate(QStringLiteral("free")), LanguageConfig::translate(QStringLiteral("square")),
            QStringLiteral("2:1"), QStringLiteral("1:2"), QStringLiteral("4:3"), QStringLiteral("16:9")};
}

QSizeF TnImageCropperPageController::shownSize() const
{
    // Without a picture a size of 1 by 1 keeps fittedRect working with a real ratio.
    if (m_source.isNull())
        return {1, 1};
    // An odd number of quarter turns swaps the sides: 4000 x 3000 is shown as 3000 x 4000.
    const bool sideways = m_state.quarterTurns % 2 == 1;
    return sideways ? QSizeF(m_source.height(), m_source.width()) : QSizeF(m_source.size());
}

int TnImageCropperPageController::imageWidth() const { return int(shownSize().width()); }
int TnImageCropperPageController::imageHeight() const { return int(shownSize().height()); }

QRectF TnImageCropperPageController::fittedRect(std::optional<double> ratio, QSizeF imageSize)
{
    QRectF rect(QPointF(0.1, 0.1), QPointF(0.9, 0.9));
    if (!ratio || *ratio <= 0 || imageSize.isEmpty())
        return rect;
    // Width and height of the rectangle in pixels, shrunk on one side to meet the ratio.
    double w = rect.width() * imageSize.width();
    double h = rect.height() * imageSize.height();
    // For 4000 x 3000 and ratio 1 the start is 3200 x 2400; it is too wide, so w becomes 2400. The
    // fractions are then 0.6 and 0.8, and the rectangle runs from 0.2 to 0.8 across and from 0.1
    // to 0.9 down.
    if (w / h > *ratio)
        w = h * *ratio;
    else
        h = w / *ratio;
    const double fw = w / imageSize.width();
    const double fh = h / imageSize.height();
    return QRectF(0.5 - fw / 2, 0.5 - fh / 2, fw, fh);
}

void TnImageCropperPageController::setCropRect(const QRectF &rect)
{
    QRectF r = rect.normalized();
    // Left and top are bounded first because they are the lower bounds for right and bottom. An
    // edge outside the picture is trimmed: -0.2 to 0.5 becomes 0 to 0.5.
    r.setLeft(qBound(0.0, r.left(), 1.0));
    r.setTop(qBound(0.0, r.top(), 1.0));
    r.setRight(qBound(r.left(), r.right(), 1.0));
    r.setBottom(qBound(r.top(), r.bottom(), 1.0));
    // A rectangle under 2 percent of either side is ignored and the previous one stays, so the
    // crop cannot collapse to nothing.
    if (r.width() < 0.02 || r.height() < 0.02 || r == m_state.rect)
        return;
    m_state.rect = r;
    emit cropChanged();
}

void TnImageCropperPageController::reset()
{
    // The turns are reset before fittedRect is called, as shownSize depends on them.
    m_state.quarterTurns = 0;
    m_state.aspectRatio = m_initialRatio;
    m_state.rect = fittedRect(m_initialRatio, shownSize());
    refreshDisplay();
    emit cropChanged();
}

void TnImageCropperPageController::chooseRatio(int index)
{
    static const QList<std::optional<double>> ratios = {std::nullopt, 1.0, 2.0, 0.5, 4.0 / 3.0, 16.0 / 9.0};
    if (index < 0 || index >= ratios.size())
        return;
    m_state.aspectRatio = ratios.at(index);
    m_state.rect = fittedRect(m_state.aspectRatio, shownSize());
    emit cropChanged();
}

void TnImageCropperPageController::rotateLeft()
{
    // Three turns clockwise equal one to the left; adding 3 instead of subtracting 1 keeps the
    // value in 0 to 3, since -1 % 4 is -1 in C++.
    m_state.quarterTurns = (m_state.quarterTurns + 3) % 4;
    // The sides have swapped, so the rectangle is fitted anew and one that the user dragged is
    // given up.
    m_state.rect = fittedRect(m_state.aspectRatio, shownSize());
    refreshDisplay();
    emit cropChanged();
}

void TnImageCropperPageController::rotateRight()
{
    m_state.quarterTurns = (m_state.quarterTurns + 1) % 4;
    m_state.rect = fittedRect(m_state.aspectRatio, shownSize());
    refreshDisplay();
    emit cropChanged();
}

void TnImageCropperPageController::refreshDisplay()
{
    if (m_source.isNull()) {
        emit imageChanged();
        return;
    }
    // The shown picture lives in the client's own cache folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/cropper");
    QDir().mkpath(folder);
    QDir dir(folder);
    for (const QString &old : dir.entryList({QStringLiteral("shown-*.png")}, QDir::Files))
        dir.remove(old);
    // Each preview gets a new name, so the URL changes and QML loads the new picture; under an
    // unchanged URL it would keep showing the old one.
    const QString path = dir.filePath(QStringLiteral("shown-%1.png").arg(++m_displayCounter));
    QImage shown = m_source.transformed(QTransform().rotate(90.0 * m_state.quarterTurns));
    // A large picture is shown scaled down; the crop itself uses the full resolution.
    if (shown.width() > 2000 || shown.height() > 2000)
        shown = shown.scaled(2000, 2000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QSaveFile file(path);
    // The URL moves on only after commit has put the complete file in place.
    if (file.open(QIODevice::WriteOnly) && shown.save(&file, "PNG") && file.commit())
        m_displayUrl = QUrl::fromLocalFile(path);
    emit imageChanged();
}

QImage TnImageCropperPageController::renderCrop(const QImage &source, const TNCropState &state)
{
    if (source.isNull())
        return {};
    const QImage rotated = source.transformed(QTransform().rotate(90.0 * state.quarterTurns));
    const QRect pixels(qRound(state.rect.left() * rotated.width()), qRound(state.rect.top() * rotated.height()),
                       qRound(state.rect.width() * rotated.width()), qRound(state.rect.height() * rotated.height()));
    // Rounding can reach past the edge: at a width of 5 pixels, 0.1 to 1.0 gives a start of 1 and
    // a width of 5, which is cut to 4.
    const QRect clipped = pixels.intersected(rotated.rect());
    if (clipped.isEmpty())
        return {};
    return rotated.copy(clipped);
}

QByteArray TnImageCropperPageController::encode(const QImage &image, const QString &format)
{
    if (format == QLatin1String("PNG"))
        return encodeAs(image, "PNG", -1);
    return encodeAs(image, "JPEG", 100);
}

QByteArray TnImageCropperPageController::limitSize(const QImage &image, const QByteArray &encoded, qint64 limit, int *qualityUsed)
{
    if (qualityUsed)
        *qualityUsed = 100;
    if (encoded.size() <= limit)
        return encoded;
    QByteArray attempt = encoded;
    // The attempts are JPEG whatever the input was, so a PNG over the limit comes back as JPEG,
    // without transparency.
    for (int quality = 90; quality >= 10; quality -= 15) {
        const QByteArray next = encodeAs(image, "JPEG", quality);
        // When an attempt cannot be encoded, the last bytes that could be are returned.
        if (next.isEmpty())
            break;
        attempt = next;
        if (qualityUsed)
            *qualityUsed = quality;
        if (attempt.size() <= limit)
            break;
    }
    return attempt;
}

bool TnImageCropperPageController::save()
{
    UiPort::instance()->showLoading();
    QString failure;
    QByteArray result;
    const QImage crop = renderCrop(m_source, m_state);
    // A missing picture or an empty crop area gives a null crop, and its empty bytes lead to the
    // failure path below.
    const QByteArray png = crop.isNull() ? QByteArray() : encodeAs(crop, "PNG", -1);
    if (png.isEmpty()) {
        failure = QStringLiteral("Failed to get image data");
    } else {
        const QImage decoded = QImage::fromData(png);
        const QByteArray encoded = decoded.isNull() ? QByteArray() : encode(decoded, m_format);
        if (encoded.isEmpty())
            failure = QStringLiteral("cannot encode the picture");
        else
            result = limitSize(decoded, encoded, m_limit);
    }
    UiPort::instance()->closeLoading();
    if (!failure.isEmpty() || result.isEmpty()) {
        Log::d(QStringLiteral("Error during image cropping: ") + failure);
        AccountForms::toastKey(QStringLiteral("crop_save_failed"));
        return false;
    }
    // Only success leaves the page; after a failure it stays open with the crop state intact for
    // another try.
    Navigator::instance()->back(result);
    return true;
}
