#include "app/startup.h"

#include "app/process_end.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_pages.h"
#include "app/service_wiring.h"
#include "foundation/language.h"
#include "foundation/screen_adapter.h"
#include "foundation/shared_preferences.h"
#include "foundation/theme.h"
#include "foundation/tn_error_log.h"
#include "foundation/tn_font.h"
#include "foundation/tn_logger.h"
#include "foundation/tn_profile_files.h"
#include "foundation/tntodo.h"
#include "framework/app_events.h"
#include "models/app_constants.h"
#include "framework/framework_controller.h"
#include "framework/navigator.h"
#include "framework/open_controllers.h"
#include "framework/screen_registry.h"
#include "services/notification_center.h"
#include "app/tap_to_unfocus.h"
#include "ui/tn_picture_interceptor.h"
#include "ui/tn_ui_setup.h"

namespace {
QStringList g_locale;

// A window that draws nothing (minimised, hidden) sends no frames; ready steps then run anyway
// after this long.
constexpr int kFrameFallbackMs = 1000;

void installFrameScheduler(QQuickWindow *window)
{
    QPointer<QQuickWindow> target(window);
    FrameworkController::setFrameScheduler([target](QObject *context, std::function<void()> run) {
        if (!target) {
            QTimer::singleShot(0, context, std::move(run));
            return;
        }
        // The frame or the fallback, whichever comes first, runs it once.
        auto pending = std::make_shared<std::function<void()>>(std::move(run));
        auto once = [pending] {
            if (!*pending)
                return;
            const auto fn = std::move(*pending);
            *pending = nullptr;
            fn();
        };
        // frameSwapped may come from the render thread; the queued call runs on this one.
        QObject::connect(target, &QQuickWindow::frameSwapped, context, once,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(kFrameFallbackMs, context, once);
        target->update();
    });
}
}

void GlobalConfig::init()
{
    ServiceWiring::installPorts();
    // What earlier versions left readable by others is tightened before anything is read.
    const QStringList profile = TNProfileFiles::standardFolders() + QStringList{BotImageStorage::folder()};
    for (const QString &folder : profile)
        TNProfileFiles::tighten(folder);
    // The store opens first, so nothing later reads or writes before it.
    SharedPreferencesTool::getInstance();
    ServiceWiring::afterStoreOpened();
    ServiceWiring::connectSession();
    ServiceWiring::connectAreas();

    // The message listeners come 500 ms later.
    QTimer::singleShot(500, QCoreApplication::instance(), [] { ServiceWiring::startListeners(); });

    LanguageConfig::loadAllLanguages();
    TNNotifacationCenter::init();

    // "defaultSort", "text_scale" and "easter_egg_switch", before the first frame.
    TNTODO::instance()->loadStartupSettings();

    g_locale = LanguageUtil::getLocalLanguage(TNAppTools::getlanguageType(), LanguageUtil::platformLocaleText());
    LanguageConfig::setInterfaceLocale(g_locale.join(QLatin1Char('_')));
    ThemManger::instance()->applyStored();
    AppEvents::instance();
    Navigator::instance()->setRoutes(AppPages::routes());
    TNUiSetup::install();
}

void GlobalConfig::endProcess(int code)
{
    OpenControllers::closeAll();
    SharedPreferencesTool::sync();
    std::fflush(nullptr);
    // Freeing every page, item and engine structure one by one and joining the render, loader
    // and media threads took most of a second signed in; all of it is memory the system takes
    // back anyway, and every file the program writes is complete by now.
    std::_Exit(code);
}

QStringList GlobalConfig::interfaceLocale()
{
    return g_locale;
}

bool GlobalConfig::initApp(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    TNPictureInterceptor::install(&engine);
    TNErrorLog::attach(&engine);
    Font::installEmojiFallback();
    QFont font = QGuiApplication::font();
    font.setFamily(Font::family());
    QGuiApplication::setFont(font);
    Navigator::instance()->setViewHost(true);
    const QUrl mainUrl(QStringLiteral("qrc:/Talvenor/App/Main.qml"));
    // The window's types load first; the first route's page types then load on the engine's
    // loader thread while this thread makes the window, and are ready when the route opens.
    QQmlComponent windowTypes(&engine, mainUrl);
    const QString firstPage = ScreenRegistry::find(QStringLiteral("RootTabbarView")).viewUrl;
    if (!firstPage.isEmpty())
        new QQmlComponent(&engine, QUrl(firstPage), QQmlComponent::Asynchronous, &engine);
    engine.load(mainUrl);
    if (engine.rootObjects().isEmpty())
        return false;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()))
    {
        installFrameScheduler(window);
        // Nothing on the first page needs the messaging connection; it opens after that frame,
        // before the root page's ready step (which may start a stored sign-in).
        FrameworkController::afterNextFrame(QCoreApplication::instance(), [] { ServiceWiring::startMessaging(); });
        initConfig(window);
        TapToUnfocus::install(window);
    }
    Navigator::instance()->toNamed(QStringLiteral("/root-tabbar"));
    return true;
}

void GlobalConfig::initConfig(QQuickWindow *window)
{
    window->setWindowStates(Qt::WindowNoState);
    window->setMinimumSize(QSize(WindowAspectKeeper::minimumWidth, WindowAspectKeeper::minimumHeight));
    // The screen's area less panels and docks: the kept ratio must never make the window taller.
    const auto available = [window] { return window->screen() ? window->screen()->availableSize() : QSize(); };
    window->resize(WindowAspectKeeper::initial(available()));
    TNScreenAdapter::instance()->setWindowSize(window->width(), window->height());

    // The size last settled on, and whether our own resize is under way; shared by both signals.
    struct Keeper {
        QSize previous;
        bool adjusting = false;
    };
    auto keeper = std::make_shared<Keeper>(Keeper{window->size()});
    auto onResize = [window, keeper, available] {
        TNScreenAdapter::instance()->setWindowSize(window->width(), window->height());
        if (keeper->adjusting)
            return;
        const QSize target = WindowAspectKeeper::constrained(window->size(), keeper->previous, available());
        keeper->previous = target;
        if (target != window->size()) {
            keeper->adjusting = true;
            window->resize(target);
            keeper->adjusting = false;
        }
    };
    QObject::connect(window, &QWindow::widthChanged, window, onResize);
    QObject::connect(window, &QWindow::heightChanged, window, onResize);
    window->show();
    window->requestActivate();
}
