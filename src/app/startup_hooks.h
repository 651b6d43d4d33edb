#pragma once

#include <QList>
#include <functional>

// Steps that the service layers add to the start sequence (instant messaging, gyroscope switch,
// app-wide settings), in the order they run.
struct StartupHooks {
    static StartupHooks &instance();
    QList<std::function<void()>> afterStoreOpened;
    QList<std::function<void()>> listenerTimer;
    QList<std::function<void()>> appSettings;
};
