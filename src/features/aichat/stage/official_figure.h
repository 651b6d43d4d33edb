#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

#include "platform/skeleton/skeleton_atlas.h"
#include "platform/skeleton/skeleton_data.h"

// An official character's figure as downloaded: the skeleton, its atlas, the atlas's page
// pictures and the bounds of its setup pose.
struct OfficialFigure {
    std::shared_ptr<const Skeleton::SkeletonData> data;
    Skeleton::Atlas atlas;
    QList<QImage> pages;
    QRectF setupBounds;
};

namespace OfficialFigureLoader {
// Reads the three kinds of file into a figure; none with the reason when one is not usable.
std::shared_ptr<OfficialFigure> assemble(const QByteArray &atlasText, const QByteArray &skeletonJson,
                                         const QList<QImage> &pages, QString *error);
// Downloads the atlas, the skeleton and the atlas's pages (beside the atlas) over the picture
// path and answers once, later, while `context` lives: a figure, or none and the reason.
void load(const QString &atlasUrl, const QString &skeletonUrl, QObject *context,
          std::function<void(std::shared_ptr<OfficialFigure>, QString)> done);
}
