/*
 * Keeps two tables keyed by view name, one of built screens and one of contracts. A view's screen
 * and contract may be registered in either order: add copies a contract already declared, and
 * declare writes into a screen already added. find returns a copy of the entry, so changing it
 * leaves the table alone.
 */
#include "framework/screen_registry.h"

#include <QHash>

namespace {
QHash<QString, ScreenRegistry::Screen> &screens()
{
    static QHash<QString, ScreenRegistry::Screen> table;
    return table;
}
QHash<QString, RouteContract> &contracts()
{
    static QHash<QString, RouteContract> table;
    return table;
}
}

void ScreenRegistry::add(const QString &viewName, const QString &viewUrl, const RouteBinding &binding)
{
    Q_ASSERT_X(!screens().contains(viewName), "ScreenRegistry::add", qPrintable(viewName + " added twice"));
    if (!screens().contains(viewName))
        screens().insert(viewName, Screen{viewUrl, binding, contracts().value(viewName)});
}

void ScreenRegistry::declare(const QString &viewName, const RouteContract &contract)
{
    Q_ASSERT_X(!contracts().contains(viewName), "ScreenRegistry::declare", qPrintable(viewName + " declared twice"));
    if (contracts().contains(viewName))
        return;
    contracts().insert(viewName, contract);
    auto it = screens().find(viewName);
    if (it != screens().end())
        it->contract = contract;
}

ScreenRegistry::Screen ScreenRegistry::find(const QString &viewName)
{
    Screen screen = screens().value(viewName);
    // A view with a contract but no screen still gets its contract here, with an empty URL.
    if (!screen.contract.declared)
        screen.contract = contracts().value(viewName);
    return screen;
}

bool ScreenRegistry::contains(const QString &viewName)
{
    return screens().contains(viewName);
}
