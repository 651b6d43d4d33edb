#pragma once

// The switch that turns the device-tilt parallax of the animated character on or off.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class GyroscopeService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool gyroscopeEnabled READ gyroscopeEnabled NOTIFY gyroscopeEnabledChanged)
public:
    // No default constructor, so QML uses the registered service.
    explicit GyroscopeService(QObject *parent);

    // Reads "gyroscope_enabled" (false when absent); returns the service.
    GyroscopeService *init();
    // The registered service (none before start-up registered it).
    static GyroscopeService *instance();
    static GyroscopeService *create(QQmlEngine *, QJSEngine *);
    // Makes, initialises and registers the service now unless one is registered; returns the
    // registered one (the first registration wins).
    static GyroscopeService *registerService();

    bool gyroscopeEnabled() const { return m_enabled; }
    // Stores the value, then changes the switch; watchers hear of it only once it is stored.
    Q_INVOKABLE void toggleGyroscope(bool value);

signals:
    void gyroscopeEnabledChanged();

private:
    bool m_enabled = false;
};
