#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "foundation/tn_clock.h"

// TNClock for QML: views read the time from the one clock, never from Date.now().
class TNClockQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TNClock)
    QML_SINGLETON
public:
    explicit TNClockQml(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    // Milliseconds since the epoch.
    Q_INVOKABLE double nowMs() const { return double(TNClock::nowMs()); }
};
