// The reference of bench_startup: a minimal Qt Quick window of the client's size with one text,
// reporting its first frame (monotonic time and resident memory) and quitting; with
// TALVENOR_BENCH_CLOSE_AFTER_MS set, it instead closes its window that long after the first frame
// and reports the moment of closing (bench_startup --quit).
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {
// Puts one QML rectangle with a text on screen and writes its timings to standard output, as the
// "mark", "frame" and "close" lines that bench_startup parses. The handler on the first swapped
// frame takes the time, reads the resident size, then either queues the quit or starts the timer
// that closes the window. Times are raw steady_clock nanoseconds, so the parent process can
// subtract its own start time from them.
long long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   51200 kB" loses its six-character label and the padding, then
    // splits at the space, giving 51200.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
} // namespace

int main(int argc, char *argv[])
{
    // bench_startup --marks: when main() starts.
    if (qEnvironmentVariableIsSet("TALVENOR_STARTUP_MARKS")) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        std::printf("mark %lld main\n", static_cast<long long>(ns));
    }
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: \"#1c1c1e\"; Text { anchors.centerIn: parent;"
                      " text: \"start-up reference\"; color: \"white\" } }\n",
                      QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.resize(390, 844);
    const bool closing = qEnvironmentVariableIsSet("TALVENOR_BENCH_CLOSE_AFTER_MS");
    // An unset variable also reads as 0, hence the separate flag: 0 can be a real delay.
    const int closeAfterMs = qEnvironmentVariableIntValue("TALVENOR_BENCH_CLOSE_AFTER_MS");
    // Direct, because a queued call would add the main loop's delay to the time; with the threaded
    // render loop the handler therefore runs on the render thread, and so the quit is queued to
    // the application's thread.
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&view, closing, closeAfterMs] {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
            std::printf("frame %lld rss %lld\n", static_cast<long long>(ns), residentKb());
            // Into a pipe stdout is block-buffered; this also pushes out the earlier mark line.
            std::fflush(stdout);
            if (!closing) {
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                return;
            }
            QTimer::singleShot(closeAfterMs, &view, [&view] {
                const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
                // Stamped before close(), so the close event itself counts in the measured time.
                std::printf("close %lld\n", static_cast<long long>(at));
                std::fflush(stdout);
                view.close();
            });
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    view.show();
    return app.exec();
}
