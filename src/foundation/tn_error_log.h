#pragma once

#include <QGuiApplication>
#include <QString>
#include <functional>

class QQmlEngine;

// Errors of the QML side (failed bindings, exceptions in handlers, load errors) are not dropped:
// a development build writes each one as a debug line; a release build writes nothing. The
// program keeps running either way.
namespace TNErrorLog {
void attach(QQmlEngine *engine);
// Runs `step`; an exception that escapes it is logged (development builds) and swallowed, and
// `fallback` is answered instead.
bool guarded(const std::function<bool()> &step, bool fallback = false);
// Notes one error (development builds write it as a debug line).
void report(const QString &text);
// Errors seen since start (tests).
int errorsSeen();
}

// The application object of the client: an exception that escapes an event handler or a slot is
// logged and dropped instead of ending the program.
class TNGuardedApplication : public QGuiApplication
{
public:
    TNGuardedApplication(int &argc, char **argv) : QGuiApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override
    {
        return TNErrorLog::guarded([&] { return QGuiApplication::notify(receiver, event); });
    }
};
