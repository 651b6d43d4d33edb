#include "features/people/video_play/video_play_controller.h"

#include <QDebug>
#include <QFileInfo>

#include "network/tn_picture_policy.h"

VideoPlayController::VideoPlayController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QUrl VideoPlayController::playableSource(const QString &address)
{
    if (address.contains(QLatin1String("http"))) {
        const QUrl url(address.trimmed());
        return url.isValid() && TNPicturePolicy::isAllowed(url) ? url : QUrl();
    }
    const QString path = QUrl(address).isLocalFile() ? QUrl(address).toLocalFile() : address;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QUrl();
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

void VideoPlayController::onInit()
{
    TNBaseGetXController::onInit();
    const QVariantMap args = arguments();
    m_cover = args.value(QStringLiteral("video_detail_cover")).toString();
    m_heroTag = args.value(QStringLiteral("heroTag")).toString();
    m_source = playableSource(args.value(QStringLiteral("video_detail_url")).toString());
    if (m_source.isEmpty())
        setFailed(true);
}

void VideoPlayController::playerReady()
{
    if (!failed())
        setPlaceHoldType(CommonPlaceHold::normal);
}

void VideoPlayController::playerFailed(const QString &reason)
{
    qDebug() << "video cannot play:" << reason;
    setFailed(true);
}
