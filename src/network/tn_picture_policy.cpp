/*
 * Decides from scheme, host and build kind whether a picture address may be loaded. The short
 * overloads fill in the running build's values and call the full ones, and isServicePicture()
 * first requires isAllowed(), so it can only narrow that rule.
 */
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

bool TNPicturePolicy::isServicePicture(const QUrl &url)
{
    // Built once, at the first call, so later changes of these settings are not seen. Blank
    // settings are left out.
    static const QStringList hosts = [] {
        QStringList list;
        for (const char *key : {"image_domain_a", "image_domain_b"}) {
            const QString host = AppConfig::instance().value(QString::fromLatin1(key)).trimmed().toLower();
            if (!host.isEmpty())
                list.append(host);
        }
        return list;
    }();
    return isServicePicture(url, AppConfig::instance().isRelease(), hosts);
}

bool TNPicturePolicy::isServicePicture(const QUrl &url, bool release, const QStringList &hosts)
{
    if (!isAllowed(url, release))
        return false;
    const QString host = url.host().toLower();
    if (!release && AppConfig::isLoopbackLine(host))
        return true;
    for (const QString &allowed : hosts) {
        // The dot keeps the match on a label boundary: for "pic.com", "a.pic.com" matches and
        // "mypic.com" does not. Entries must be lower case, as only the host is lowered here.
        if (!allowed.isEmpty() && (host == allowed || host.endsWith(QLatin1Char('.') + allowed)))
            return true;
    }
    return false;
}
