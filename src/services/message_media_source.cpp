/*
 * Gets pictures and videos from the shared picker, and finds a video's first frame or duration by
 * playing it briefly. Each video query creates its own VideoProbe, sets one of its two callbacks
 * and leaves the probe to delete itself after the answer. A frame is shrunk if needed and written
 * as a JPEG in the cache directory, and the caller gets its path. Failure or cancelling arrives as
 * an empty list or nullopt.
 */
#include "message_media_source.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QMediaPlayer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVideoFrame>
#include <QVideoSink>

#include "foundation/tn_cache_util.h"
#include "ui/tn_image_util.h"

namespace {
constexpr int kProbeTimeoutMs = 8000;

// Plays a video without sound until its first frame or its duration is known, then stops and
// deletes itself. Each callback runs at most once; on failure or timeout they get nothing.
class VideoProbe : public QObject
{
public:
    // An empty callback means "not asked for" or "already answered". The probe ends after an
    // answer that leaves both empty, so the wanted ones are set right after construction.
    std::function<void(std::optional<QImage>)> onFrame;
    std::function<void(std::optional<double>)> onDuration;

    explicit VideoProbe(const QString &path)
    {
        m_player.setVideoOutput(&m_sink);
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            // Once the frame has been delivered onFrame is empty, so later frames skip the costly
            // conversion. An invalid frame is passed over and the next one awaited.
            if (!onFrame || !frame.isValid())
                return;
            const QImage image = frame.toImage();
            if (image.isNull())
                return;
            finishFrame(image);
        });
        connect(&m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
            // A duration of 0 is not an answer, so the probe waits for a later signal. 12500 ms is
            // reported as 12.5 seconds.
            if (onDuration && ms > 0)
                finishDuration(double(ms) / 1000.0);
        });
        connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { finishAll(); });
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { finishAll(); });
        // Covers files that yield neither an error nor the wanted answer, such as a sound-only
        // file asked for a frame.
        m_timeout.start(kProbeTimeoutMs);
        m_player.setSource(QUrl::fromLocalFile(path));
        m_player.play();
    }

private:
    void finishFrame(const std::optional<QImage> &image)
    {
        // The member is emptied before the call, so whatever the callback sets off finds the
        // question answered and cannot run it again.
        auto callback = std::move(onFrame);
        onFrame = nullptr;
        if (callback)
            callback(image);
        maybeEnd();
    }
    void finishDuration(std::optional<double> seconds)
    {
        auto callback = std::move(onDuration);
        onDuration = nullptr;
        if (callback)
            callback(seconds);
        maybeEnd();
    }
    void finishAll()
    {
        if (onFrame)
            finishFrame(std::nullopt);
        // finishFrame() may have ended the probe already, but deleteLater() keeps the object alive
        // until control is back in the event loop, so this member can still be read.
        if (onDuration)
            finishDuration(std::nullopt);
    }
    void maybeEnd()
    {
        if (onFrame || onDuration || m_ending)
            return;
        m_ending = true;
        m_timeout.stop();
        m_player.stop();
        // Deleting at once would destroy the player, sink or timer whose signal is being handled.
        deleteLater();
    }

    QMediaPlayer m_player;
    QVideoSink m_sink;
    QTimer m_timeout;
    bool m_ending = false;
};

std::optional<QString> saveThumbnail(const QImage &frame, int maxHeight, int quality)
{
    QImage image = frame;
    // Frames are shrunk, never enlarged, and a limit of 0 or less keeps the size. 1920x1080 with a
    // limit of 540 becomes 960x540.
    if (maxHeight > 0 && image.height() > maxHeight)
        image = image.scaledToHeight(maxHeight, Qt::SmoothTransformation);
    const QString folder = TNAppUtil::cacheDirectory() + QStringLiteral("/video_thumbnails");
    if (!QDir().mkpath(folder))
        return std::nullopt;
    // A new UUID keeps thumbnails from overwriting each other. QSaveFile puts the file in place
    // only on commit(), so a failed write leaves no partial JPEG.
    QSaveFile file(folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".jpg"));
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)) || !file.commit())
        return std::nullopt;
    return file.fileName();
}
}

void TNPickerMediaSource::pickImages(bool, int maxCount, std::function<void(QStringList)> done)
{
    // The shared picker offers one file at a time.
    if (maxCount <= 0) {
        done({});
        return;
    }
    TNPicker::getImage(4096, 4096, [done](std::optional<TNPicker::Picked> picked) {
        if (!picked || picked->path.isEmpty())
            done({});
        else
            done({picked->path});
    });
}

void TNPickerMediaSource::pickVideo(bool fromCamera, std::function<void(std::optional<QString>)> done)
{
    TNPicker::getVideo(fromCamera, [done](std::optional<TNPicker::Picked> picked) {
        if (!picked || picked->path.isEmpty())
            done(std::nullopt);
        else
            done(picked->path);
    });
}

void TNPickerMediaSource::makeThumbnail(const QString &videoPath, int maxHeight, int quality,
                                        std::function<void(std::optional<QString>)> done)
{
    auto *probe = new VideoProbe(videoPath);
    probe->onFrame = [done, maxHeight, quality](std::optional<QImage> frame) {
        done(frame ? saveThumbnail(*frame, maxHeight, quality) : std::nullopt);
    };
}

void TNPickerMediaSource::videoDuration(const QString &videoPath, std::function<void(std::optional<double>)> done)
{
    auto *probe = new VideoProbe(videoPath);
    // The callback must not be empty, because the probe ends only after it has answered one.
    probe->onDuration = std::move(done);
}
