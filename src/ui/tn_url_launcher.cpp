#include "ui/tn_url_launcher.h"

#include <QDesktopServices>
#include <QJSEngine>

#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "ui/tn_toast.h"

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> fn;
    return fn;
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

bool TNUrlLauncher::canLaunch(const QString &address)
{
    return isAllowed(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool TNUrlLauncher::launch(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isAllowed(url))
        return false;
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

bool TNUrlLauncher::launchOrToast(const QString &address)
{
    Log::d(address);
    if (launch(address))
        return true;
    TNToast::showText(LanguageConfig::translate(QStringLiteral("unableToConnectTo")) + QStringLiteral("  ") + address);
    return false;
}

void TNUrlLauncher::setOpener(std::function<bool(const QUrl &)> fn)
{
    opener() = std::move(fn);
}
