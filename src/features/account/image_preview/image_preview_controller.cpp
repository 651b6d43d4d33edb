/*
 * Decides which picture may be shown and keeps the state of the zoomable view. source filters the
 * address from the route's arguments, and both the page and saveImage go through it, so what may
 * not be shown cannot be saved either. The zoom methods act only on a network picture and switch
 * the zoomable view on themselves, without waiting for the timer that onReady starts.
 */
#include "features/account/image_preview/image_preview_controller.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "features/account/common/account_common.h"
#include "features/account/common/account_images.h"
#include "framework/navigator.h"
#include "network/tn_picture_policy.h"
#include "ui/tn_image_saver.h"
#include "services/link/ui_port.h"

ImagePreviewController::ImagePreviewController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QUrl ImagePreviewController::source() const
{
    const QString address = imageUrl();
    if (isNetwork()) {
        const QUrl url(address);
        return TNPicturePolicy::isAllowed(url) ? url : QUrl();
    }
    return AccountImages::wasPicked(address) ? QUrl::fromLocalFile(address) : QUrl();
}

void ImagePreviewController::setZoomScale(double scale)
{
    // std::clamp would let NaN through, because every comparison with it is false.
    if (!std::isfinite(scale))
        return;
    scale = std::clamp(scale, minimumScale, maximumScale);
    if (!qFuzzyCompare(scale, m_zoomScale)) {
        m_zoomScale = scale;
        emit zoomScaleChanged();
    }
}

void ImagePreviewController::zoomIn()
{
    if (!isNetwork())
        return;
    setZoomed(true);
    // setZoomScale holds the bound: from 1.0 six steps give about 3.81, and the seventh stops at
    // 4.0.
    setZoomScale(m_zoomScale * zoomStep);
}

void ImagePreviewController::zoomOut()
{
    if (!isNetwork())
        return;
    setZoomed(true);
    setZoomScale(m_zoomScale / zoomStep);
}

void ImagePreviewController::setZoomed(bool value)
{
    if (m_zoomed == value)
        return;
    m_zoomed = value;
    emit zoomedChanged();
}

void ImagePreviewController::onReady()
{
    TNBaseGetXController::onReady();
    hidel();
}

void ImagePreviewController::hidel()
{
    if (!isNetwork())
        return;
    // Bound to this controller, so the timer does nothing once the page is gone.
    QTimer::singleShot(500, this, [this] { setZoomed(true); });
}

void ImagePreviewController::saveImage()
{
    const QUrl url = source();
    if (url.isEmpty())
        return AccountForms::toastKey(QStringLiteral("save_failed"));
    TNImageSaver::saveNetworkImage(url.isLocalFile() ? url.toLocalFile() : url.toString());
}

void ImagePreviewController::backIconClick()
{
    setZoomed(false);
    UiPort::instance()->back();
}
