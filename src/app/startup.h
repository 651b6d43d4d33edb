#pragma once

#include <QStringList>

class QQmlApplicationEngine;
class QQuickWindow;

// The start sequence: preferences, services, translation tables, app-wide settings, then the
// application root.
namespace GlobalConfig {
// Everything that must stand before the first frame. Safe to call once per process.
void init();
// The interface locale chosen at start, as [language, country].
QStringList interfaceLocale();
// Loads the root window into the engine; answers false when it could not be created.
bool initApp(QQmlApplicationEngine &engine);
// Readies the desktop window: normal state, 390 x 844, minimum 195 x 422, the ratio held.
void initConfig(QQuickWindow *window);
}
