/*
 * Hooks a page controller to application events: onInit registers it as an observer, and the
 * lifecycle and brightness callbacks pass on to virtual hooks that subclasses override. Both
 * onClose and the destructor unregister it, guided by m_isObserverAdded.
 */
#include "framework/tn_base_getx_controller.h"

#include <QGuiApplication>
#include <QTimer>

#include "foundation/app_util.h"
#include "foundation/language.h"
#include "framework/app_events.h"
#include "framework/tn_notice_port.h"

QString CommonPlaceHold::toText(Type type)
{
    // Indexed by the enum value, so the names must keep the order of Type: nonetwork is 3 and
    // gives "CommonPlaceHoldType.nonetwork".
    static const char *names[] = {"initial", "normal", "nothing", "nonetwork"};
    return QStringLiteral("CommonPlaceHoldType.") + QLatin1String(names[type]);
}

TNBaseGetXController::TNBaseGetXController(QObject *parent)
    : FrameworkController(parent)
{
}

TNBaseGetXController::~TNBaseGetXController()
{
    if (m_isObserverAdded)
        AppEvents::instance()->removeObserver(this);
}

void TNBaseGetXController::setPlaceHoldType(CommonPlaceHoldType type)
{
    // Setting the current value again emits nothing, so bindings are not re-evaluated.
    if (m_placeHoldType == type)
        return;
    m_placeHoldType = type;
    emit placeHoldTypeChanged();
}

void TNBaseGetXController::onInit()
{
    addObserver();
}

void TNBaseGetXController::addObserver()
{
    AppEvents::instance()->addObserver(this);
    // The first frame after the page is built.
    afterNextFrame(this, [this] {
        // The page can close before that frame comes, and the hook must not run on a closed page.
        if (!isClosed())
            configWidgetRenderingCompleted();
    });
    m_isObserverAdded = true;
}

void TNBaseGetXController::onClose()
{
    if (m_isObserverAdded)
        AppEvents::instance()->removeObserver(this);
}

void TNBaseGetXController::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    // Other states, such as going inactive, reach no hook.
    if (state == Qt::ApplicationActive)
        configAppLifeCycleResumed();
}

void TNBaseGetXController::didChangePlatformBrightness()
{
    configPlatformBrightnessChanged();
}

void TNBaseGetXController::performAsyncOperation(const QString &, const QVariant &)
{
}

void TNBaseGetXController::copyText(const QString &text)
{
    TNAppUtil::setDataToClipboard(text);
    TNNoticePort::show(LanguageConfig::translate(QStringLiteral("copy_success")));
}
