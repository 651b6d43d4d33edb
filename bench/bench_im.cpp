// Messaging over loopback against a private stand-in service (started here, in a fresh state
// folder):
//   1. round trip of a text between two clients: from the send call of one to the arrival at the
//      other, median and 99th percentile;
//   2. the stand-in's store holding 10,000 messages: its size on disk and the time the stand-in
//      takes to start on it, until its messaging side answers a sign-in.
// Usage: bench_im [round trips, default 500]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "network/app_config.h"
#include "platform/im/im_manager.h"
#include "../tests/support/standin_control.h"

namespace {
struct Standin {
    QProcess process;
    QString state;

    bool start(const QString &stateDir)
    {
        state = stateDir;
        QFile::remove(state + QStringLiteral("/ports.ini"));
        QFile::remove(state + QStringLiteral("/control.txt"));
        process.setProgram(QStringLiteral(TALVENOR_SOURCE_DIR "/devservice/run"));
        process.setArguments({QStringLiteral("--state"), state, QStringLiteral("--ports-file"), state + QStringLiteral("/ports.ini"),
                              QStringLiteral("--control-file"), state + QStringLiteral("/control.txt")});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        return QTest::qWaitFor([this] { return QFile::exists(state + QStringLiteral("/ports.ini")) && QFile::exists(state + QStringLiteral("/control.txt")); }, 30000);
    }
    void stop()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
    }
};

std::unique_ptr<V2TIMManager> signedIn(const QString &userID)
{
    auto client = std::make_unique<V2TIMManager>();
    bool ready = false;
    client->initSDK(1, 0, {}, [](const auto &) {});
    client->login(userID, StandinControl::userSig(userID), [&](const V2TimCallback &r) { ready = r.code == 0; });
    if (!QTest::qWaitFor([&] { return ready; }, 10000))
        return nullptr;
    return client;
}

qint64 percentile(QList<qint64> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(p * values.size())));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    QTemporaryDir dir;
    Standin standin;
    if (!standin.start(dir.path())) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    qputenv("TALVENOR_SETTINGS", (dir.path() + QStringLiteral("/ports.ini")).toLocal8Bit());
    qputenv("TALVENOR_DEVSERVICE_CONTROL_FILE", (dir.path() + QStringLiteral("/control.txt")).toLocal8Bit());
    AppConfig::reload();

    // 1. round trips
    auto alice = signedIn(QStringLiteral("10001"));
    auto bob = signedIn(QStringLiteral("10002"));
    if (!alice || !bob) {
        std::fprintf(stderr, "sign-in failed\n");
        standin.stop();
        return 1;
    }
    QElapsedTimer clock;
    qint64 sentAt = 0;
    QList<qint64> times;
    bool arrived = false;
    V2TimAdvancedMsgListener listener;
    listener.onRecvNewMessage = [&](const V2TimMessage &) {
        times.append(clock.nsecsElapsed() - sentAt);
        arrived = true;
    };
    bob->getMessageManager()->addAdvancedMsgListener(listener);
    clock.start();
    for (int i = 0; i < rounds; ++i) {
        arrived = false;
        alice->getMessageManager()->createTextMessage(QStringLiteral("round %1").arg(i), [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
            sentAt = clock.nsecsElapsed();
            alice->getMessageManager()->sendMessage(created.data->id, QStringLiteral("10002"), QString(), QString(), QString(), {}, {});
        });
        if (!QTest::qWaitFor([&] { return arrived; }, 10000)) {
            std::fprintf(stderr, "message %d did not arrive\n", i);
            break;
        }
    }
    std::printf("round trip of a text, %lld messages: median %.2f ms, 99th percentile %.2f ms\n", qint64(times.size()),
                percentile(times, 0.5) / 1e6, percentile(times, 0.99) / 1e6);
    alice.reset();
    bob.reset();

    // 2. a store of 10,000 messages, in the stand-in's own stored form
    QJsonObject im = StandinControl::store().value(QStringLiteral("im")).toObject();
    QJsonArray messages;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < 10000; ++i) {
        const bool fromAlice = i % 2 == 0;
        messages.append(QJsonObject{{QStringLiteral("msgID"), QStringLiteral("m-bench-%1").arg(i)},
                                    {QStringLiteral("seq"), i + 1},
                                    {QStringLiteral("timestamp"), now - 10000 + i},
                                    {QStringLiteral("sender"), fromAlice ? QStringLiteral("10001") : QStringLiteral("10002")},
                                    {QStringLiteral("receiver"), fromAlice ? QStringLiteral("10002") : QStringLiteral("10001")},
                                    {QStringLiteral("groupID"), QString()},
                                    {QStringLiteral("status"), 2},
                                    {QStringLiteral("elemType"), 1},
                                    {QStringLiteral("text"), QStringLiteral("A message of an ordinary length, number %1.").arg(i)},
                                    {QStringLiteral("atUserList"), QJsonArray()},
                                    {QStringLiteral("cloudCustomData"), QString()}});
    }
    im.insert(QStringLiteral("messages"), messages);
    im.insert(QStringLiteral("seq"), 10000);
    if (!StandinControl::setStore(QStringLiteral("im"), im)) {
        std::fprintf(stderr, "the store was not replaced\n");
        standin.stop();
        return 1;
    }
    standin.stop();
    const qint64 size = QFileInfo(dir.path() + QStringLiteral("/store.json")).size();
    QElapsedTimer start;
    start.start();
    if (!standin.start(dir.path())) {
        std::fprintf(stderr, "the stand-in did not start again\n");
        return 1;
    }
    AppConfig::reload();
    auto again = signedIn(QStringLiteral("10001"));
    const qint64 started = start.elapsed();
    std::optional<int> pageSize;
    if (again)
        again->getMessageManager()->getHistoryMessageList(1, QStringLiteral("10002"), QString(), 15, QString(),
                                                           [&](const auto &r) { pageSize = r.data ? int(r.data->size()) : -1; });
    (void)QTest::qWaitFor([&] { return pageSize.has_value(); }, 10000);
    std::printf("store with 10,000 messages: %.2f MiB on disk; start until a sign-in is answered: %lld ms (history page: %d)\n",
                size / 1048576.0, started, pageSize.value_or(-1));
    again.reset();
    standin.stop();
    return 0;
}
