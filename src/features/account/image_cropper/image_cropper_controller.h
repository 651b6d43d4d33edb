#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "framework/tn_base_getx_controller.h"

// The crop area: ratio (none = free), crop rectangle in fractions of the shown picture, rotation.
struct TNCropState {
    std::optional<double> aspectRatio;
    QRectF rect{QPointF(0.1, 0.1), QPointF(0.9, 0.9)};
    int quarterTurns = 0; // clockwise, 0 to 3
};

// Crops a picture handed over as bytes and returns the encoded crop as the route's result,
// compressed toward a size limit.
class TnImageCropperPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isAvator READ isAvator CONSTANT)
    Q_PROPERTY(bool ready READ ready NOTIFY imageChanged)
    Q_PROPERTY(QUrl displayUrl READ displayUrl NOTIFY imageChanged)
    Q_PROPERTY(int imageWidth READ imageWidth NOTIFY imageChanged)
    Q_PROPERTY(int imageHeight READ imageHeight NOTIFY imageChanged)
    Q_PROPERTY(QRectF cropRect READ cropRect WRITE setCropRect NOTIFY cropChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatioValue NOTIFY cropChanged)
    Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY imageChanged)
    Q_PROPERTY(QVariantList ratioOptions READ ratioOptions CONSTANT)
public:
    static constexpr qint64 defaultLimit = 2 * 1024 * 1024;

    explicit TnImageCropperPageController(QObject *parent = nullptr);

    // Encodes a picture: PNG for "PNG", JPEG at quality 100 otherwise.
    static QByteArray encode(const QImage &image, const QString &format);
    // The size loop: the encoded bytes when within the limit, else JPEG attempts at quality 90,
    // 75, 60, 45, 30 and 15 until one fits; the last attempt when none does.
    static QByteArray limitSize(const QImage &image, const QByteArray &encoded, qint64 limit, int *qualityUsed = nullptr);
    // The crop of a picture after the rotation, at the picture's full resolution.
    static QImage renderCrop(const QImage &source, const TNCropState &state);
    // A rectangle of fractions fitted to a ratio of the picture's pixels, centred in 0.1..0.9.
    static QRectF fittedRect(std::optional<double> ratio, QSizeF imageSize);

    bool isAvator() const { return m_isAvator; }
    bool ready() const { return !m_source.isNull(); }
    QUrl displayUrl() const { return m_displayUrl; }
    int imageWidth() const;
    int imageHeight() const;
    QRectF cropRect() const { return m_state.rect; }
    void setCropRect(const QRectF &rect);
    double aspectRatioValue() const { return m_state.aspectRatio.value_or(0.0); }
    int quarterTurns() const { return m_state.quarterTurns; }
    qint64 sizeLimit() const { return m_limit; }
    QString imageFormat() const { return m_format; }
    const TNCropState &state() const { return m_state; }
    QVariantList ratioOptions() const;

    Q_INVOKABLE void reset();
    Q_INVOKABLE void chooseRatio(int index);
    Q_INVOKABLE void rotateLeft();
    Q_INVOKABLE void rotateRight();
    Q_INVOKABLE bool save();

signals:
    void imageChanged();
    void cropChanged();

protected:
    void onInit() override;

private:
    void refreshDisplay();
    QSizeF shownSize() const;
    bool m_isAvator = false;
    QImage m_source;
    QString m_format = QStringLiteral("PNG");
    std::optional<double> m_initialRatio;
    qint64 m_limit = defaultLimit;
    TNCropState m_state;
    QUrl m_displayUrl;
    int m_displayCounter = 0;
};
