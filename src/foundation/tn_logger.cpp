/*
 * Writes prefixed debug lines and counts them, unless TALVENOR_RELEASE compiles both steps out.
 */
#include "foundation/tn_logger.h"

#include <QDebug>

namespace {
int g_lines = 0;
}

void Log::d(const QString &text)
{
#ifdef TALVENOR_RELEASE
    Q_UNUSED(text);
#else
    ++g_lines;
    qDebug().noquote() << "[talvenor]" << text;
#endif
}

int Log::linesWritten()
{
    return g_lines;
}
