/*
 * Decides at start-up whether the route's video address may be played, then follows what the
 * player reports. An address that yields no source sets `failed` at once, without waiting for the
 * player.
 */
#include "features/people/video_play/video_play_controller.h"

#include <QDebug>
#include <QFileInfo>

#include "framework/route_results.h"
#include "network/tn_picture_policy.h"

VideoPlayController::VideoPlayController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QUrl VideoPlayController::playableSource(const QString &address, bool localAllowed)
{
    const QString text = address.trimmed();
    const QUrl url(text);
    // Remote addresses are settled here, so one the policy refuses is never tried as a local path.
    if (TNPicturePolicy::isRemote(url))
        return url.isValid() && TNPicturePolicy::isAllowed(url) ? url : QUrl();
    if (!localAllowed || text.isEmpty())
        return QUrl();
    // A path, or a file URL; any other scheme is nothing to play.
    if (!url.isLocalFile() && (!url.scheme().isEmpty() || text.contains(QLatin1String("://"))) && !QFileInfo(text).isAbsolute())
        return QUrl();
    // On Windows a path such as C:/clip.mp4 parses as a URL with scheme "c"; the absolute-path
    // test above lets it through, and its text is used as it stands.
    const QString path = url.isLocalFile() ? url.toLocalFile() : text;
    // A folder or a missing file is refused as well.
    if (!QFileInfo(path).isFile())
        return QUrl();
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

void VideoPlayController::onInit()
{
    TNBaseGetXController::onInit();
    const RouteArguments::Reader args(this);
    m_cover = args.value(QStringLiteral("video_detail_cover")).toString();
    m_heroTag = args.value(QStringLiteral("heroTag")).toString();
    m_source = playableSource(args.value(QStringLiteral("video_detail_url")).toString(),
                              args.value(QStringLiteral("video_local_allowed")).toBool());
    if (m_source.isEmpty())
        setFailed(true);
}

void VideoPlayController::playerReady()
{
    // A ready signal after a failure leaves the placeholder unchanged.
    if (!failed())
        setPlaceHoldType(CommonPlaceHold::normal);
}

void VideoPlayController::playerFailed(const QString &reason)
{
    qDebug() << "video cannot play:" << reason;
    setFailed(true);
}
