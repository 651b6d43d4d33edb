/*
 * Filters the addresses QML resolves: a remote one passes only as a plain string address that the
 * picture policy allows, and any other remote one becomes empty.
 */
#include "ui/tn_picture_interceptor.h"

#include <QQmlEngine>

#include "foundation/tn_logger.h"
#include "network/tn_picture_policy.h"

QUrl TNPictureInterceptor::intercept(const QUrl &url, DataType type)
{
    if (!TNPicturePolicy::isRemote(url))
        return url;
    if (type == UrlString && TNPicturePolicy::isAllowed(url))
        return url;
    Log::d(QStringLiteral("remote address refused: ") + url.scheme() + QStringLiteral("://") + url.host());
    return QUrl();
}

void TNPictureInterceptor::install(QQmlEngine *engine)
{
    // The engine does not own its interceptors, so this one is static to outlive it.
    static TNPictureInterceptor interceptor;
    if (engine && !engine->urlInterceptors().contains(&interceptor))
        engine->addUrlInterceptor(&interceptor);
}
