/*
 * Prepares a list of pictures for paging, zooming and saving. onInit takes the entries, hero tags
 * and first index from the route and resolves each entry through sourceOf into something loadable
 * or an empty string. m_pictures and m_sources stay the same length, so one page number fits both;
 * pageChange moves it and resets the zoom.
 */
#include "features/communities/community_show_images_page/community_show_images_page_controller.h"

#include <QFileInfo>
#include <QUrl>
#include <cmath>

#include "framework/route_results.h"
#include "network/tn_picture_policy.h"
#include "ui/tn_image_saver.h"
#include "ui/tn_image_util.h"

namespace {
QStringList texts(const QVariant &value)
{
    QStringList out;
    for (const QVariant &v : value.toList()) {
        // Entries that are not strings are left out, and a missing argument gives an empty list.
        if (v.typeId() == QMetaType::QString)
            out.append(v.toString());
    }
    return out;
}
}

CommunityShowImagesPageController::CommunityShowImagesPageController(QObject *parent)
    : FrameworkController(parent)
{
}

QString CommunityShowImagesPageController::sourceOf(const QString &entry)
{
    const QString text = entry.trimmed();
    if (text.isEmpty())
        return QString();
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        const QString real = TNImageUtils::transitionRealImgUrl(text);
        // The rule is applied to the rewritten address, since that is the one the page will load.
        return TNPicturePolicy::isAllowed(QUrl(real)) ? real : QString();
    }
    // Anything else with a scheme (or a "://" the parser did not take) is no file of ours.
    if (!url.isLocalFile() && (!scheme.isEmpty() || text.contains(QLatin1String("://"))))
        return QString();
    const QString path = url.isLocalFile() ? url.toLocalFile() : text;
    // A directory or a missing file gives an empty string as well.
    return QFileInfo(path).isFile() ? QUrl::fromLocalFile(path).toString() : QString();
}

void CommunityShowImagesPageController::onInit()
{
    FrameworkController::onInit();
    const RouteArguments::Reader args(this);
    m_pictures = texts(args.value(QStringLiteral("photo_preview_list")));
    m_heroTags = texts(args.value(QStringLiteral("photo_preview_hero_tags_list")));
    m_sources.clear();
    for (const QString &entry : std::as_const(m_pictures))
        m_sources.append(sourceOf(entry));
    const QVariant index = args.value(QStringLiteral("photo_preview_inital_index"));
    bool ok = false;
    // A bool would convert to 0 or 1 and pass as a number, so it is sorted out first; ok stays
    // false and the first picture is used.
    const int first = index.typeId() == QMetaType::Bool ? 0 : index.toInt(&ok);
    // With 3 pictures an index of 7 becomes 2. For an empty list the inner max keeps the upper
    // bound at 0 instead of -1, because std::clamp needs a lower bound no greater than the upper
    // one.
    m_initialIndex = ok ? std::clamp(first, 0, std::max<int>(0, int(m_pictures.size()) - 1)) : 0;
    m_currentIndex = m_initialIndex;
    emit listChanged();
    emit currentIndexChanged();
}

void CommunityShowImagesPageController::pageChange(int index)
{
    if (index < 0 || index >= m_pictures.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    resetZoom();
}

void CommunityShowImagesPageController::saveImage()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_pictures.size())
        return;
    // The entry is handed over as it was given, not in the form sourceOf made of it.
    TNImageSaver::saveNetworkImage(m_pictures.at(m_currentIndex));
}

void CommunityShowImagesPageController::setZoomScale(double scale)
{
    // NaN has to be refused here, because it would pass through the clamp unchanged.
    if (!std::isfinite(scale))
        return;
    scale = std::clamp(scale, minimumScale, maximumScale);
    // At the limits nothing is emitted: zooming out from 1 gives 0.8, is clamped back to 1 and
    // ends here.
    if (qFuzzyCompare(scale, m_zoomScale))
        return;
    m_zoomScale = scale;
    emit zoomScaleChanged();
}
