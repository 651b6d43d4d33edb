#pragma once

// The program's source of pictures and videos for chat messages: the shared picker for files, and
// Qt Multimedia for a video's first frame and its duration.

#include "tn_message_manager.h"

class TNPickerMediaSource : public TNMessageMediaSource
{
public:
    void pickImages(bool fromCamera, int maxCount, std::function<void(QStringList)> done) override;
    void pickVideo(bool fromCamera, std::function<void(std::optional<QString>)> done) override;
    void makeThumbnail(const QString &videoPath, int maxHeight, int quality,
                       std::function<void(std::optional<QString>)> done) override;
    void videoDuration(const QString &videoPath, std::function<void(std::optional<double>)> done) override;
};
