#include "network/tn_picture_policy.h"

#include "network/app_config.h"

bool TNPicturePolicy::isRemote(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

bool TNPicturePolicy::isAllowed(const QUrl &url)
{
    return isAllowed(url, AppConfig::instance().isRelease());
}

bool TNPicturePolicy::isAllowed(const QUrl &url, bool release)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    return !release && scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        && AppConfig::isLoopbackLine(url.host());
}
