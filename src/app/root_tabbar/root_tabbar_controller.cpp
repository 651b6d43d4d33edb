/*
 * Holds the state of the root page (tab, bottom bar, unread count) and starts the app's background
 * work once the page is ready. That work is reached through the callbacks in Services, each tested
 * before use because calling an empty std::function throws. onInit and onClose pair the
 * registration for toast clicks, and onReady and onClose pair the timer.
 */
#include "app/root_tabbar/root_tabbar_controller.h"

#include "app/service_wiring.h"
#include "foundation/theme.h"
#include "framework/navigator.h"
#include "services/notification_center.h"

RootTabbarController::RootTabbarController(QObject *parent)
    : RootTabbarController(ServiceWiring::rootPageServices(), parent)
{
}

RootTabbarController::RootTabbarController(Services services, QObject *parent)
    : TNBaseGetXController(parent), m_services(std::move(services))
{
    // 1200 * 1000 ms is 20 minutes. The timer is only set up here; onReady starts it, so its first
    // refresh comes 20 minutes after that.
    m_timer.setInterval(noticeRefreshIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_services.refreshNotices)
            m_services.refreshNotices();
    });
}

void RootTabbarController::changeCurrentPageIndex(int index)
{
    // Valid tabs are 0 to 4. Choosing the current tab again also returns here, so a hidden bar
    // stays hidden.
    if (index < 0 || index > 4 || index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    // A list of the tab left behind may have hidden the bar; the tab shown starts with it.
    setShowBottomBar(true);
}

void RootTabbarController::setShowBottomBar(bool show)
{
    if (m_isShowBottomBar == show)
        return;
    m_isShowBottomBar = show;
    emit isShowBottomBarChanged();
}

void RootTabbarController::setUnreadAnnouncementCount(int count)
{
    if (m_unreadAnnouncementCount == count)
        return;
    m_unreadAnnouncementCount = count;
    emit unreadAnnouncementCountChanged();
}

void RootTabbarController::onInit()
{
    TNBaseGetXController::onInit();
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::newMessageNavToastClicked, this);
}

void RootTabbarController::onReady()
{
    if (m_services.startMessageManager)
        m_services.startMessageManager();
    m_timer.start();
    const bool signedIn = m_services.ensureSession ? m_services.ensureSession() : false;
    // The sign-in page opens over the root page, without a back icon; the update check below still
    // runs.
    if (!signedIn)
        Navigator::instance()->toNamed(QStringLiteral("/quick-login"), QVariantMap{{QStringLiteral("showBackIcon"), false}});
    if (m_services.checkVersionUpdate)
        m_services.checkVersionUpdate();
}

void RootTabbarController::onClose()
{
    m_timer.stop();
    // Only this page's own registrations go; other open pages keep theirs.
    TNNotifacationCenter::instance().removeObserver(this);
    TNBaseGetXController::onClose();
}

void RootTabbarController::performAsyncOperation(const QString &name, const QVariant &)
{
    // A click on a new-message toast leads to the first tab.
    if (name == NotificationNames::newMessageNavToastClicked)
        changeCurrentPageIndex(0);
}

void RootTabbarController::configPlatformBrightnessChanged()
{
    if (TNAppTools::getThemeType() == 2 || TNAppTools::getThemeType() == 3)
        ThemManger::instance()->applyStored();
}

RouteBinding rootTabbarBinding()
{
    return RouteBinding{
        [] {
            Registry &registry = Registry::instance();
            // The root page's controllers live for the whole run, whoever opens the route.
            const quint64 owner = registry.currentOwner();
            // Owner 0 ties the controller to no route; the previous owner is restored right after,
            // so later registrations still belong to the route being opened.
            registry.setCurrentOwner(0);
            registry.lazyPut<RootTabbarController>();
            registry.setCurrentOwner(owner);
        },
        [] { return static_cast<QObject *>(Registry::instance().find<RootTabbarController>()); },
    };
}
