#include "features/account/common/account_backend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "network/app_config.h"

namespace {
QNetworkAccessManager &network()
{
    static QNetworkAccessManager manager;
    return manager;
}
}

bool AccountBackend::isAllowedPictureUrl(const QUrl &url)
{
    if (url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && !AppConfig::instance().isRelease()
        && AppConfig::isLoopbackLine(url.host());
}

void AccountBackend::downloadImage(const QString &address, QObject *context,
                                   std::function<void(bool, const QByteArray &)> handler)
{
    const QUrl url(address);
    QPointer<QObject> guard(context);
    if (!isAllowedPictureUrl(url)) {
        QTimer::singleShot(0, context, [handler] { handler(false, {}); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = network().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, handler] {
        reply->deleteLater();
        if (!guard)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status == 200;
        handler(ok, ok ? reply->readAll() : QByteArray());
    });
}
