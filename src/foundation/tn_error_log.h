#pragma once

class QQmlEngine;

// Errors of the QML side (failed bindings, exceptions in handlers, load errors) are not dropped:
// a development build writes each one as a debug line; a release build writes nothing. The
// program keeps running either way.
namespace TNErrorLog {
void attach(QQmlEngine *engine);
// Errors seen since start (tests).
int errorsSeen();
}
