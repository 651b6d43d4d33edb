#pragma once

#include <QString>

#include "framework/route.h"

// The screens that are built, by the view name the route table uses. Each area adds its own
// screens at start-up; a view with no screen here opens the placeholder page.
namespace ScreenRegistry {
struct Screen {
    QString viewUrl;
    RouteBinding binding;
    RouteContract contract;
};

// Adds the screen of a view; the first screen added for a view name is kept.
void add(const QString &viewName, const QString &viewUrl, const RouteBinding &binding);
template <typename Controller>
void add(const QString &viewName, const QString &viewUrl)
{
    add(viewName, viewUrl, bindController<Controller>());
}
// Declares what the view's route reads (beside the screen's add); the first declaration is kept.
void declare(const QString &viewName, const RouteContract &contract);
// The screen of a view; an empty URL when none was added.
Screen find(const QString &viewName);
bool contains(const QString &viewName);
}
