#pragma once

#include <QTimer>
#include <functional>
#include <utility>

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// The first route: five kept-alive tabs under a floating bar, and the work that follows the first
// frame (message manager, notice refresh, sign-in gate, update check).
class RootTabbarController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root binding")
    Q_PROPERTY(int currentIndex READ currentIndex WRITE changeCurrentPageIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool isShowBottomBar READ isShowBottomBar WRITE setShowBottomBar NOTIFY isShowBottomBarChanged)
    Q_PROPERTY(int unreadAnnouncementCount READ unreadAnnouncementCount NOTIFY unreadAnnouncementCountChanged)
public:
    static constexpr int noticeRefreshIntervalMs = 1200 * 1000;

    int currentIndex() const { return m_currentIndex; }
    Q_INVOKABLE void changeCurrentPageIndex(int index);
    bool isShowBottomBar() const { return m_isShowBottomBar; }
    void setShowBottomBar(bool show);
    int unreadAnnouncementCount() const { return m_unreadAnnouncementCount; }
    void setUnreadAnnouncementCount(int count);
    QTimer *timer() { return &m_timer; }

    void performAsyncOperation(const QString &name, const QVariant &data) override;

    // What the root page asks of the services; the app's wiring fills it (see service_wiring.h).
    // A missing entry does nothing; a missing session check counts as signed out.
    struct Services {
        std::function<void()> startMessageManager;
        std::function<void()> refreshNotices;
        // Makes sure a session exists (starting a stored sign-in); answers whether one is signed in.
        std::function<bool()> ensureSession;
        std::function<void()> checkVersionUpdate;
    };
    // With the services the app wired at start-up.
    explicit RootTabbarController(QObject *parent = nullptr);
    RootTabbarController(Services services, QObject *parent = nullptr);

signals:
    void currentIndexChanged();
    void isShowBottomBarChanged();
    void unreadAnnouncementCountChanged();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;
    void configPlatformBrightnessChanged() override;

private:
    int m_currentIndex = 0;
    bool m_isShowBottomBar = true;
    int m_unreadAnnouncementCount = 0;
    QTimer m_timer;
    Services m_services;
};

RouteBinding rootTabbarBinding();
