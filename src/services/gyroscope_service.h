#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The switch of the device-tilt parallax of the animated official character ("gyroscope_enabled",
// off when absent). One instance lives in the registry from start-up on.
class GyroscopeService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    Q_PROPERTY(bool gyroscopeEnabled READ gyroscopeEnabled NOTIFY gyroscopeEnabledChanged)
public:
    static inline const char *storeKey = "gyroscope_enabled";

    explicit GyroscopeService(QObject *parent = nullptr);

    bool gyroscopeEnabled() const { return m_enabled; }
    // Reads the stored switch; call once the preference store is open.
    GyroscopeService *init();
    // Stores the value, then changes the switch: watchers hear of a change only once it is stored.
    Q_INVOKABLE void toggleGyroscope(bool value);

    // Start-up: makes the service, reads the switch and registers it (the first registration wins).
    static GyroscopeService *registerService();
    // The registered service, or null.
    static GyroscopeService *instance();

signals:
    void gyroscopeEnabledChanged();

private:
    bool m_enabled = false;
};
