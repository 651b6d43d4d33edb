// Start-up of the client beside a minimal Qt Quick window built on the same Qt: the time from
// starting the process to the root page's first frame, and the resident memory at that frame.
// Runs several pairs, alternating which goes first, each client with a fresh empty profile (the
// signed-out start), and prints the medians and their ratios.
//
//   cmake --build build --target bench_startup bench_startup_reference
//   build/bench/bench_startup [pairs]            (DISPLAY or QT_QPA_PLATFORM picks the screen;
//                                                 offscreen when neither is set)
//
// The same program started with "--client" is the client's start-up exactly as main() runs it,
// reporting its first frame. "--marks [runs]" prints instead when each step of the start ends
// (the client: main, the application object, the services, the root page; the reference: main),
// medians over the runs. "--quit [runs]" measures the end instead: each program closes its window
// a second after its first frame (as a user's close does: the close event, then the end of the
// event loop and everything after it), and the time from the close to the end of the process is
// printed for both, medians and the slowest run.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

#include "app/process_end.h"
#include "app/startup.h"
#include "foundation/tn_error_log.h"

Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

namespace {
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// With TALVENOR_STARTUP_MARKS set, the client prints the moment each step of its start ends.
void mark(const char *step)
{
    static const bool on = qEnvironmentVariableIsSet("TALVENOR_STARTUP_MARKS");
    if (on)
        std::printf("mark %lld %s\n", monotonicNs(), step);
}

int runClient(int argc, char **argv)
{
    mark("main");
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    TNGuardedApplication app(argc, argv);
    mark("application");
    QGuiApplication::setApplicationName(QStringLiteral("Talvenor"));
    QGuiApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    GlobalConfig::init();
    mark("services");
    QQmlApplicationEngine engine;
    if (!GlobalConfig::initApp(engine))
        return 1;
    mark("root page");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    // The root page is on the stack now; the first frame drawn shows it.
    const bool closing = qEnvironmentVariableIsSet("TALVENOR_BENCH_CLOSE_AFTER_MS");
    const int closeAfterMs = qEnvironmentVariableIntValue("TALVENOR_BENCH_CLOSE_AFTER_MS");
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, closing, closeAfterMs] {
            std::printf("frame %lld rss %lld\n", monotonicNs(), residentKb());
            std::fflush(stdout);
            if (!closing) {
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                return;
            }
            QTimer::singleShot(closeAfterMs, window, [window] {
                std::printf("close %lld\n", monotonicNs());
                std::fflush(stdout);
                window->close();
            });
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    GlobalConfig::endProcess(app.exec());
}

struct Run {
    double ms = 0;
    double quitMs = -1; // from closing the window to the end of the process
    double rssMb = 0;
    bool ok = false;
    QList<std::pair<QByteArray, double>> marks;
};

Run runOne(const QString &program, const QStringList &args, bool marks = false, int closeAfterMs = -1)
{
    QTemporaryDir profile;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = profile.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(dir);
        env.insert(QLatin1String(name), dir);
    }
    if (marks)
        env.insert(QStringLiteral("TALVENOR_STARTUP_MARKS"), QStringLiteral("1"));
    if (closeAfterMs >= 0)
        env.insert(QStringLiteral("TALVENOR_BENCH_CLOSE_AFTER_MS"), QString::number(closeAfterMs));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = monotonicNs();
    process.start(program, args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    const qint64 ended = monotonicNs();
    Run run;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3 && parts[0] == "mark")
            run.marks.append({line.mid(line.indexOf(' ', 5) + 1), double(parts[1].toLongLong() - started) / 1e6});
        if (parts.size() == 4 && parts[0] == "frame") {
            run.ms = double(parts[1].toLongLong() - started) / 1e6;
            run.rssMb = double(parts[3].toLongLong()) / 1024.0;
            run.ok = true;
        }
        if (parts.size() == 2 && parts[0] == "close")
            run.quitMs = double(ended - parts[1].toLongLong()) / 1e6;
    }
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--client") == 0)
        return runClient(argc, argv);

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString reference = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_reference");
    if (!QFile::exists(reference)) {
        out << "no " << reference << ": build the target bench_startup_reference\n";
        return 1;
    }
    if (argc > 1 && qstrcmp(argv[1], "--marks") == 0) {
        // Where the start goes: the median moment each step ends, from the process start, for the
        // client and for the reference.
        const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
        for (const auto &[name, program, args] :
             {std::tuple{QStringLiteral("client"), QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--client")}},
              std::tuple{QStringLiteral("reference"), reference, QStringList()}}) {
            runOne(program, args);
            QList<QByteArray> steps;
            QHash<QByteArray, QList<double>> at;
            QList<double> frames;
            for (int i = 0; i < runs; ++i) {
                const Run run = runOne(program, args, true);
                for (const auto &[step, ms] : run.marks) {
                    if (!steps.contains(step))
                        steps.append(step);
                    at[step].append(ms);
                }
                frames.append(run.ms);
            }
            out << name << ":\n";
            for (const QByteArray &step : steps)
                out << QString("%1 ms  %2\n").arg(median(at.value(step)), 7, 'f', 1).arg(QString::fromUtf8(step));
            out << QString("%1 ms  first frame\n").arg(median(frames), 7, 'f', 1);
        }
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "--quit") == 0) {
        const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
        QList<double> client, ref;
        out << "run  client close to end ms  reference close to end ms\n";
        for (int i = 0; i < runs; ++i) {
            const Run c = runOne(QCoreApplication::applicationFilePath(), {QStringLiteral("--client")}, false, 1000);
            const Run r = runOne(reference, {}, false, 1000);
            if (c.quitMs < 0 || r.quitMs < 0) {
                out << "run " << i + 1 << ": a program did not close\n";
                return 1;
            }
            client << c.quitMs;
            ref << r.quitMs;
            out << QString("%1 %2 %3\n").arg(i + 1, 3).arg(c.quitMs, 24, 'f', 1).arg(r.quitMs, 27, 'f', 1);
            out.flush();
        }
        out << QString("median: close to end %1 ms (slowest %2 ms) vs %3 ms for the minimal window (goal <= 300 ms)\n")
                   .arg(median(client), 0, 'f', 1)
                   .arg(*std::max_element(client.begin(), client.end()), 0, 'f', 1)
                   .arg(median(ref), 0, 'f', 1);
        return 0;
    }
    const int pairs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    const QString self = QCoreApplication::applicationFilePath();
    // One run of each first, not counted: disk caches warm for both.
    runOne(reference, {});
    runOne(self, {QStringLiteral("--client")});

    QList<double> clientMs, referenceMs, clientMb, referenceMb;
    out << "pair  client ms  reference ms  ratio   client MB  reference MB  ratio\n";
    for (int i = 0; i < pairs; ++i) {
        Run c, r;
        if (i % 2 == 0) {
            r = runOne(reference, {});
            c = runOne(self, {QStringLiteral("--client")});
        } else {
            c = runOne(self, {QStringLiteral("--client")});
            r = runOne(reference, {});
        }
        if (!c.ok || !r.ok) {
            out << "pair " << i + 1 << ": a run drew no frame\n";
            return 1;
        }
        clientMs << c.ms;
        referenceMs << r.ms;
        clientMb << c.rssMb;
        referenceMb << r.rssMb;
        out << QString("%1 %2 %3 %4 %5 %6 %7\n")
                   .arg(i + 1, 4)
                   .arg(c.ms, 10, 'f', 1)
                   .arg(r.ms, 13, 'f', 1)
                   .arg(c.ms / r.ms, 6, 'f', 2)
                   .arg(c.rssMb, 11, 'f', 1)
                   .arg(r.rssMb, 13, 'f', 1)
                   .arg(c.rssMb / r.rssMb, 6, 'f', 2);
        out.flush();
    }
    const double cm = median(clientMs), rm = median(referenceMs), cr = median(clientMb), rr = median(referenceMb);
    out << QString("median: start to first frame %1 ms vs %2 ms, ratio %3 (goal <= 2.0); "
                   "RSS at first frame %4 MB vs %5 MB, ratio %6 (goal <= 1.5)\n")
               .arg(cm, 0, 'f', 1)
               .arg(rm, 0, 'f', 1)
               .arg(cm / rm, 0, 'f', 2)
               .arg(cr, 0, 'f', 1)
               .arg(rr, 0, 'f', 1)
               .arg(cr / rr, 0, 'f', 2);
    return 0;
}
