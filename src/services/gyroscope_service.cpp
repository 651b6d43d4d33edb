#include "services/gyroscope_service.h"

#include "foundation/shared_preferences.h"
#include "framework/registry.h"

GyroscopeService::GyroscopeService(QObject *parent)
    : QObject(parent)
{
}

GyroscopeService *GyroscopeService::init()
{
    const bool stored = SharedPreferencesTool::getBoolValue(QLatin1String(storeKey), false);
    if (stored != m_enabled) {
        m_enabled = stored;
        emit gyroscopeEnabledChanged();
    }
    return this;
}

void GyroscopeService::toggleGyroscope(bool value)
{
    SharedPreferencesTool::putBoolValue(QLatin1String(storeKey), value);
    SharedPreferencesTool::sync();
    if (value == m_enabled)
        return;
    m_enabled = value;
    emit gyroscopeEnabledChanged();
}

GyroscopeService *GyroscopeService::registerService()
{
    Registry &registry = Registry::instance();
    if (auto *existing = registry.find<GyroscopeService>())
        return existing;
    const quint64 owner = registry.currentOwner();
    registry.setCurrentOwner(0); // lives for the whole run
    GyroscopeService *service = registry.put<GyroscopeService>((new GyroscopeService())->init());
    registry.setCurrentOwner(owner);
    return service;
}

GyroscopeService *GyroscopeService::instance()
{
    return Registry::instance().find<GyroscopeService>();
}
