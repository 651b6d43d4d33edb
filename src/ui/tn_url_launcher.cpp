/*
 * Takes an address through a strict parse, an allow-list check and a rewrite for mail links before
 * the opener gets it. The two OrToast calls log first, then try to open, and turn a refusal and a
 * failed opening into the same toast. The checks hold no state; what the calls share is the
 * replaceable opener, looked up at each opening.
 */
#include "ui/tn_url_launcher.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QUrlQuery>

#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "network/app_config.h"
#include "ui/tn_toast.h"

namespace {
std::function<bool(const QUrl &)> &opener()
{
    // Empty until setOpener fills it; open() then falls back to QDesktopServices.
    static std::function<bool(const QUrl &)> fn;
    return fn;
}

// What the log may say of a link: its scheme and host.
QString loggable(const QString &address)
{
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    // A mailto address has no host, only a path with the recipients, so the scheme is all that
    // gets logged.
    if (scheme == QLatin1String("mailto"))
        return QStringLiteral("mailto:");
    return scheme + QStringLiteral("://") + url.host();
}

bool open(const QUrl &url)
{
    const QUrl out = TNUrlLauncher::outgoing(url);
    return opener() ? opener()(out) : QDesktopServices::openUrl(out);
}
} // namespace

TNUrlLauncher::TNUrlLauncher(QObject *parent)
    : QObject(parent)
{
}

TNUrlLauncher *TNUrlLauncher::instance()
{
    static TNUrlLauncher *launcher = new TNUrlLauncher();
    return launcher;
}

TNUrlLauncher *TNUrlLauncher::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool TNUrlLauncher::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

bool TNUrlLauncher::isAllowedDownload(const QUrl &url, bool release)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (!release && scheme == QLatin1String("http"));
}

QUrl TNUrlLauncher::outgoing(const QUrl &url)
{
    if (url.scheme().toLower() != QLatin1String("mailto"))
        return url;
    const QUrlQuery query(url);
    QUrlQuery kept;
    // Read fully encoded, so that a %26 inside a body stays one value. "Subject=Hi&cc=x" leaves as
    // "subject=Hi".
    for (const auto &item : query.queryItems(QUrl::FullyEncoded)) {
        const QString name = item.first.toLower();
        if (name == QLatin1String("subject") || name == QLatin1String("body"))
            kept.addQueryItem(name, item.second);
    }
    QUrl out(url);
    // A null string removes the query together with its "?".
    out.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return out;
}

bool TNUrlLauncher::canLaunch(const QString &address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it.
    return isAllowed(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool TNUrlLauncher::launch(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isAllowed(url))
        return false;
    return open(url);
}

bool TNUrlLauncher::launchOrToast(const QString &address)
{
    Log::d(QStringLiteral("open link: ") + loggable(address));
    if (launch(address))
        return true;
    TNToast::showText(LanguageConfig::translate(QStringLiteral("unableToConnectTo")) + QStringLiteral("  ") + address);
    return false;
}

bool TNUrlLauncher::launchDownloadOrToast(const QString &address)
{
    Log::d(QStringLiteral("open download: ") + loggable(address));
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (isAllowedDownload(url, AppConfig::instance().isRelease()) && open(url))
        return true;
    TNToast::showText(LanguageConfig::translate(QStringLiteral("unableToConnectTo")) + QStringLiteral("  ") + address);
    return false;
}

void TNUrlLauncher::setOpener(std::function<bool(const QUrl &)> fn)
{
    // An empty function brings the system opener back.
    opener() = std::move(fn);
}
