/*
 * Builds one figure out of an atlas text, a skeleton JSON and page pictures, from bytes at hand or
 * by downloading them. The atlas and the skeleton are fetched side by side; once both are in, the
 * atlas names the pages to fetch, and the last page to arrive hands everything to assemble. The
 * download callbacks share one Job, which carries the bytes, the countdown and the failure flag.
 * After the first failure, later arrivals change nothing for the caller.
 */
#include "features/aichat/stage/official_figure.h"

#include <QPointer>
#include <QUrl>

#include "platform/skeleton/skeleton_pose.h"
#include "ui/tn_image_fetch.h"

namespace OfficialFigureLoader {

std::shared_ptr<OfficialFigure> assemble(const QByteArray &atlasText, const QByteArray &skeletonJson,
                                         const QList<QImage> &pages, QString *error)
{
    auto atlas = Skeleton::readAtlas(atlasText, error);
    if (!atlas)
        return nullptr;
    auto data = Skeleton::readSkeleton(skeletonJson, error);
    if (!data)
        return nullptr;
    // The atlas is bound while the skeleton data is still writable; the figure holds it as const.
    if (!data->bindAtlas(*atlas, error))
        return nullptr;
    // Regions refer to their page by index, so the list must match the atlas one to one.
    if (pages.size() != atlas->pages.size()) {
        if (error)
            *error = QStringLiteral("atlas pages are missing");
        return nullptr;
    }
    for (int i = 0; i < pages.size(); ++i) {
        // A page without a valid stated size accepts a picture of any size.
        const QSize stated = atlas->pages.at(i).size;
        if (pages.at(i).isNull() || (stated.isValid() && pages.at(i).size() != stated)) {
            if (error)
                *error = QStringLiteral("page \"%1\" is not the picture the atlas describes").arg(atlas->pages.at(i).name);
            return nullptr;
        }
    }
    auto figure = std::make_shared<OfficialFigure>();
    figure->atlas = *atlas;
    figure->pages = pages;
    figure->data = std::make_shared<const Skeleton::SkeletonData>(std::move(*data));
    figure->setupBounds = Skeleton::Pose::setupBounds(figure->data, figure->atlas);
    // The stage divides the item's size by these bounds, so an empty box is refused here.
    if (figure->setupBounds.width() <= 0 || figure->setupBounds.height() <= 0) {
        if (error)
            *error = QStringLiteral("the figure shows nothing in its setup pose");
        return nullptr;
    }
    return figure;
}

namespace {

// Kept alive by the callbacks that hold it. pending counts twice: first the two texts, then the
// pages.
struct Job {
    QByteArray atlas;
    QByteArray skeleton;
    QList<QImage> pages;
    int pending = 0;
    bool failed = false;
    QString atlasUrl;
    std::function<void(std::shared_ptr<OfficialFigure>, QString)> done;

    void fail(const QString &why)
    {
        if (failed)
            return;
        failed = true;
        done(nullptr, why);
    }
};

void fetchPages(const std::shared_ptr<Job> &job, QObject *context)
{
    QString error;
    const auto atlas = Skeleton::readAtlas(job->atlas, &error);
    if (!atlas) {
        job->fail(error);
        return;
    }
    // Sized up front, so each page lands at its own index whatever order the downloads finish in.
    job->pages.resize(atlas->pages.size());
    job->pending = int(atlas->pages.size());
    const QUrl base(job->atlasUrl);
    for (int i = 0; i < atlas->pages.size(); ++i) {
        // Page names are relative to the atlas: "p.png" beside "dir/x.atlas" becomes "dir/p.png".
        const QString address = base.resolved(QUrl(atlas->pages.at(i).name)).toString();
        TNImageFetcher::instance()->download(address, context, [job, i, name = atlas->pages.at(i).name](bool ok, const QByteArray &bytes) {
            // A failed page returns without counting down, so pending cannot reach zero after a
            // failure.
            if (job->failed)
                return;
            QImage image;
            if (!ok || TNImageFetcher::pictureFormat(bytes).isEmpty() || !image.loadFromData(bytes)) {
                job->fail(QStringLiteral("page \"%1\" could not be loaded").arg(name));
                return;
            }
            job->pages[i] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (--job->pending == 0) {
                QString why;
                auto figure = assemble(job->atlas, job->skeleton, job->pages, &why);
                if (figure)
                    job->done(figure, QString());
                else
                    job->fail(why);
            }
        });
    }
}

} // namespace

void load(const QString &atlasUrl, const QString &skeletonUrl, QObject *context,
          std::function<void(std::shared_ptr<OfficialFigure>, QString)> done)
{
    auto job = std::make_shared<Job>();
    job->atlasUrl = atlasUrl;
    job->done = std::move(done);
    job->pending = 2;
    QPointer<QObject> ctx(context);
    // Runs after each text arrives; the second one, in either order, starts the pages unless the
    // context has gone.
    auto step = [job, ctx] {
        if (--job->pending == 0 && !job->failed && ctx)
            fetchPages(job, ctx);
    };
    TNImageFetcher::instance()->download(atlasUrl, context, [job, step](bool ok, const QByteArray &bytes) {
        if (!ok) {
            job->fail(QStringLiteral("the atlas could not be downloaded"));
            return;
        }
        job->atlas = bytes;
        step();
    });
    TNImageFetcher::instance()->download(skeletonUrl, context, [job, step](bool ok, const QByteArray &bytes) {
        if (!ok) {
            job->fail(QStringLiteral("the skeleton could not be downloaded"));
            return;
        }
        job->skeleton = bytes;
        step();
    });
}

} // namespace OfficialFigureLoader
