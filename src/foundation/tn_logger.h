#pragma once

#include <QString>

// Debug lines for development builds. A release build writes nothing.
namespace Log {
void d(const QString &text);
// Counts lines written, so tests can check that nothing is logged.
int linesWritten();
}
