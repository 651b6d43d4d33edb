#include "framework/screen_registry.h"

#include <QHash>

namespace {
QHash<QString, ScreenRegistry::Screen> &screens()
{
    static QHash<QString, ScreenRegistry::Screen> table;
    return table;
}
}

void ScreenRegistry::add(const QString &viewName, const QString &viewUrl, const RouteBinding &binding)
{
    Q_ASSERT_X(!screens().contains(viewName), "ScreenRegistry::add", qPrintable(viewName + " added twice"));
    if (!screens().contains(viewName))
        screens().insert(viewName, Screen{viewUrl, binding});
}

ScreenRegistry::Screen ScreenRegistry::find(const QString &viewName)
{
    return screens().value(viewName);
}

bool ScreenRegistry::contains(const QString &viewName)
{
    return screens().contains(viewName);
}
