#pragma once

#include <QList>
#include <QString>

#include "framework/route.h"

// The one table of named routes, in registration order (children follow their parent, with the
// parent's name in front of theirs).
namespace AppPages {
const QList<RouteEntry> &routes();
// Names of the screens built so far: view name -> view URL and binding.
struct Screen {
    QString viewUrl;
    RouteBinding binding;
};
Screen screenFor(const QString &viewName);
// Joins a parent and a child name, reducing a doubled "/".
QString joinName(const QString &parent, const QString &child);
inline constexpr const char *placeholderUrl = "qrc:/Talvenor/framework/PlaceholderView.qml";
}
