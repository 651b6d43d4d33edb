#pragma once

#include <QList>
#include <QString>

#include "framework/route.h"

// The one table of named routes, in registration order (children follow their parent, with the
// parent's name in front of theirs). Each route takes the screen its view has in the screen
// registry; the table is built after every area has added its screens.
namespace AppPages {
const QList<RouteEntry> &routes();
// Joins a parent and a child name, reducing a doubled "/".
QString joinName(const QString &parent, const QString &child);
inline constexpr const char *placeholderUrl = "qrc:/Talvenor/framework/PlaceholderView.qml";
}
