/*
 * Passes application state changes and switches between light and dark on to the registered
 * controllers. The state comes from a signal of QGuiApplication, the palette through an event
 * filter on the application object, which compares the darkness with the last one seen. Observers
 * are held as guarded pointers, so a deleted one is skipped.
 */
#include "framework/app_events.h"

#include <QEvent>
#include <QGuiApplication>

#include "foundation/theme.h"
#include "framework/tn_base_getx_controller.h"

AppEvents::AppEvents(QObject *parent)
    : QObject(parent)
{
    // Without a QGuiApplication neither source is connected, so the application must exist before
    // the first instance() call.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppEvents::applicationStateChanged);
        app->installEventFilter(this);
    }
    m_lastDark = platformIsDark();
}

AppEvents *AppEvents::instance()
{
    static AppEvents *events = new AppEvents(QCoreApplication::instance());
    return events;
}

bool AppEvents::platformIsDark()
{
    return ThemManger::platformIsDark();
}

void AppEvents::addObserver(TNBaseGetXController *controller)
{
    if (controller && !m_observers.contains(controller))
        m_observers.append(controller);
}

void AppEvents::removeObserver(TNBaseGetXController *controller)
{
    m_observers.removeAll(controller);
}

int AppEvents::observerCount() const
{
    int count = 0;
    for (const auto &observer : m_observers)
        count += observer ? 1 : 0;
    return count;
}

void AppEvents::applicationStateChanged(Qt::ApplicationState state)
{
    // A copy is walked because a callback may add or remove observers. One removed during the
    // round but still alive is still called in it.
    const auto snapshot = m_observers;
    for (const auto &observer : snapshot) {
        if (observer)
            observer->didChangeAppLifecycleState(state);
    }
}

void AppEvents::platformBrightnessChanged()
{
    emit brightnessChanged();
    const auto snapshot = m_observers;
    for (const auto &observer : snapshot) {
        if (observer)
            observer->didChangePlatformBrightness();
    }
}

bool AppEvents::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees the events of other objects too, so the watched test keeps
    // this to the application's own palette change. The event itself is never swallowed here.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()) {
        const bool dark = platformIsDark();
        if (dark != m_lastDark) {
            m_lastDark = dark;
            platformBrightnessChanged();
        }
    }
    return QObject::eventFilter(watched, event);
}
