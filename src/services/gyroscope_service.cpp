/*
 * Keeps the switch in memory and mirrors it to shared preferences: init loads the stored value and
 * toggleGyroscope writes it, while the registry holds the one instance that C++ and QML share.
 */
#include "gyroscope_service.h"

#include <QQmlEngine>

#include "foundation/shared_preferences.h"
#include "framework/registry.h"

namespace {
const QString kKey = QStringLiteral("gyroscope_enabled");
}

GyroscopeService::GyroscopeService(QObject *parent) : QObject(parent) {}

GyroscopeService *GyroscopeService::init()
{
    const bool stored = SharedPreferencesTool::getBoolValue(kKey, false);
    // The field starts false, so a stored false emits nothing.
    if (stored != m_enabled) {
        m_enabled = stored;
        emit gyroscopeEnabledChanged();
    }
    return this;
}

GyroscopeService *GyroscopeService::instance()
{
    return Registry::instance().find<GyroscopeService>();
}

GyroscopeService *GyroscopeService::create(QQmlEngine *, QJSEngine *)
{
    GyroscopeService *service = instance();
    if (!service)
        service = Registry::instance().put((new GyroscopeService(nullptr))->init());
    // The engine would otherwise own the object returned here and delete it while the registry
    // still refers to it.
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

GyroscopeService *GyroscopeService::registerService()
{
    if (!instance())
        Registry::instance().put((new GyroscopeService(nullptr))->init());
    return instance();
}

void GyroscopeService::toggleGyroscope(bool value)
{
    // Written even when the switch already has this value.
    SharedPreferencesTool::putBoolValue(kKey, value);
    SharedPreferencesTool::sync();
    if (value == m_enabled)
        return;
    m_enabled = value;
    emit gyroscopeEnabledChanged();
}
