/*
 * Gathers QML warnings and escaped C++ exceptions into report(), which counts them and hands the
 * text to the logger. The count is a plain int without locking.
 */
#include "foundation/tn_error_log.h"

#include <QQmlEngine>
#include <QQmlError>
#include <exception>

#include "foundation/tn_logger.h"

namespace {
int g_errors = 0;
}

void TNErrorLog::attach(QQmlEngine *engine)
{
    if (!engine)
        return;
    // The engine's own printing is replaced by ours, so release builds stay silent.
    engine->setOutputWarningsToStandardError(false);
    // The engine is also the context object, so the connection ends with it.
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            report(QStringLiteral("QML error: ") + error.toString());
    });
}

void TNErrorLog::report(const QString &text)
{
    ++g_errors;
    Log::d(text);
}

bool TNErrorLog::guarded(const std::function<bool()> &step, bool fallback)
{
    try {
        return step();
    } catch (const std::exception &error) {
        report(QStringLiteral("Uncaught error: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("Uncaught error of an unknown kind"));
    }
    // Reached only after a catch; a step that returns false passes that false on, not the
    // fallback.
    return fallback;
}

int TNErrorLog::errorsSeen()
{
    return g_errors;
}
