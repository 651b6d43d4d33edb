#include "features/account/common/account_backend.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "foundation/language.h"
#include "network/app_config.h"
#include "ui/tn_toast.h"

namespace {
QNetworkAccessManager &network()
{
    static QNetworkAccessManager manager;
    return manager;
}
}

void AccountBackend::post(const QJsonObject &, bool, QObject *context, EnvelopeHandler handler)
{
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, context, [guard, handler] {
        if (!guard)
            return;
        Envelope e;
        e.code = 10000;
        e.error = LanguageConfig::translate(QStringLiteral("error_occurred_please_retry"));
        handler(e);
    });
}

void AccountBackend::imLogin(const QString &, const QString &, QObject *context, ImHandler handler)
{
    QTimer::singleShot(0, context, [handler] { handler(0, QString()); });
}

void AccountBackend::imLogout(QObject *context, ImHandler handler)
{
    QTimer::singleShot(0, context, [handler] { handler(0, QString()); });
}

void AccountBackend::postImLogoutNotification() {}

void AccountBackend::showLoading() {}
void AccountBackend::closeLoading() {}

void AccountBackend::requestErrorTip(const QString &text)
{
    closeLoading();
    TNToast::showText(text);
}

void AccountBackend::downloadImage(const QString &address, QObject *context,
                                   std::function<void(bool, const QByteArray &)> handler)
{
    const QUrl url(address);
    QPointer<QObject> guard(context);
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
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

QString AccountBackend::clientVersion() { return AppConfig::instance().clientVersion(); }
QString AccountBackend::platformValue() { return AppConfig::instance().platform(); }
QString AccountBackend::makerSite() { return AppConfig::instance().makerSite(); }

QStringList AccountBackend::emailDomains() { return AppConfig::instance().emailDomains(); }

std::function<bool(const QUrl &)> &AccountBackend::urlLauncher()
{
    static std::function<bool(const QUrl &)> launcher = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return launcher;
}
