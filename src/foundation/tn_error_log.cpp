#include "foundation/tn_error_log.h"

#include <QQmlEngine>
#include <QQmlError>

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
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            ++g_errors;
            Log::d(QStringLiteral("QML error: ") + error.toString());
        }
    });
}

int TNErrorLog::errorsSeen()
{
    return g_errors;
}
