#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "framework/registry.h"
#include "framework/route_contract.h"

// Page transitions of the route table.
enum class RouteTransition { Default, FadeUp, FadeIn, FromBottom };
enum class RouteCurve { Linear, EaseIn };

// What a route runs when it opens: registers its controller(s), then names the controller its view
// receives (null for views that take none).
struct RouteBinding {
    std::function<void()> dependencies;
    std::function<QObject *()> controller;
};

struct RouteEntry {
    QString name;              // full name, children already joined to their parent
    QString view;              // QML type name of the view, as the table names it
    QString bindingName;       // name of the binding, for diagnostics
    QString viewUrl;           // the built screen; empty while the route shows a placeholder
    RouteBinding binding;
    RouteContract contract;    // what the route reads; not declared: not checked
    RouteTransition transition = RouteTransition::Default;
    RouteCurve curve = RouteCurve::Linear;
    int durationMs = 300;
    bool topLevel = true;
};

// A route's own controller: each open page of the route gets its own instance, read from the
// arguments that page was opened with.
template <typename Controller>
RouteBinding bindController()
{
    return RouteBinding{
        [] { Registry::instance().lazyPutOwn<Controller>(); },
        [] { return static_cast<QObject *>(Registry::instance().find<Controller>()); },
    };
}
