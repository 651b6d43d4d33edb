// Time of the Markdown repairs an AI reply goes through before it is shown, on replies of table
// lines of growing size, beside a reference pass that only splits the text into lines and joins
// it again (the least any line-based repair costs). The ratio should stay flat as the size grows:
// a ratio that grows with the size is a repair that is no longer linear.
//
//   cmake --build build --target bench_markdown && build/bench/bench_markdown

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include "bench_timing.h"
#include "ui/tn_markdown.h"

namespace {
volatile qsizetype g_sink = 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "reply                     repairs ms   reference ms   ratio\n";
    for (const int kb : {4, 16, 64, 256}) {
        // Every line a delimiter row: the case that used to rescan forward from each one.
        const QString reply = QStringLiteral("|-|-|\n").repeated(kb * 1024 / 6);
        const double repairs = benchMsPerRun([&] {
            g_sink = g_sink + TNMarkdown::keepLineBreaks(TNMarkdown::repairAiText(reply)).size();
        }, 400);
        const double reference = benchMsPerRun([&] { g_sink = g_sink + reply.split(QLatin1Char('\n')).join(QLatin1Char('\n')).size(); }, 400);
        out << QStringLiteral("%1 KB of table lines").arg(kb, 4).leftJustified(26) << QString::number(repairs, 'f', 2).rightJustified(10)
            << QString::number(reference, 'f', 2).rightJustified(15) << QString::number(repairs / reference, 'f', 1).rightJustified(8)
            << "\n";
    }
    return 0;
}
