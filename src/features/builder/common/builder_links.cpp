/*
 * Moves links from one configured host ending to another and returns those it cannot match
 * unchanged.
 */
#include "features/builder/common/builder_records.h"

#include <QUrl>

#include "network/app_config.h"

QString BuilderLinks::rewrite(const QString &link, const QString &fromEnding, const QString &toEnding)
{
    // Every host ends with an empty text, so an empty `fromEnding` has to switch the rewriting
    // off.
    if (fromEnding.isEmpty() || link.isEmpty())
        return link;
    QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return link;
    const QString host = url.host();
    if (!host.endsWith(fromEnding, Qt::CaseInsensitive))
        return link;
    // With ".aa" to ".bb", the host "cdn.aa" becomes "cdn.bb".
    url.setHost(host.left(host.size() - fromEnding.size()) + toEnding);
    return url.toString(QUrl::FullyEncoded);
}

QString BuilderLinks::rewrite(const QString &link)
{
    const AppConfig &config = AppConfig::instance();
    return rewrite(link, config.value(QStringLiteral("builder_link_domain_from")),
                   config.value(QStringLiteral("builder_link_domain_to")));
}
