// Messaging over loopback against a private stand-in service (started here, in a fresh state
// folder):
//   1. round trip of a text between two clients: from the send call of one to the arrival at the
//      other, median and 99th percentile, beside the same text between two plain WebSocket
//      clients speaking the same frames to the same stand-in, the two kinds taking turns; each
//      wait is an event loop that the arrival itself ends;
//   2. the stand-in's store holding 10,000 messages: its size on disk and the time the stand-in
//      takes to start on it, until its messaging side answers a sign-in.
// Usage: bench_im [round trips, default 500]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "network/app_config.h"
#include "platform/im/im_connection.h"
#include "platform/im/im_manager.h"
#include "../tests/support/standin_control.h"

namespace {
struct Standin {
    QProcess process;
    QString state;

    bool start(const QString &stateDir)
    {
        state = stateDir;
        // Both files go first because start takes their existence as the sign of readiness: on a
        // second start the old ones would end the wait at once, with the ports of the process that
        // has gone.
        QFile::remove(state + QStringLiteral("/ports.ini"));
        QFile::remove(state + QStringLiteral("/control.txt"));
        process.setProgram(QStringLiteral(TALVENOR_SOURCE_DIR "/devservice/run"));
        process.setArguments({QStringLiteral("--state"), state, QStringLiteral("--ports-file"), state + QStringLiteral("/ports.ini"),
                              QStringLiteral("--control-file"), state + QStringLiteral("/control.txt")});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        // Waits up to 30 seconds for both files and returns false if either is still missing.
        return QTest::qWaitFor([this] { return QFile::exists(state + QStringLiteral("/ports.ini")) && QFile::exists(state + QStringLiteral("/control.txt")); }, 30000);
    }
    // Asks the process to end and gives it 10 seconds; kill is used only when that time runs out.
    void stop()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
    }
};

// Returns a client whose login was answered with code 0, or null after 10 seconds. A refused login
// only leaves ready false, so it takes the whole wait as well.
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

// Runs the event loop until `arrived` is set by a handler (which also quits `loop`) or `ms` pass.
bool waitForArrival(QEventLoop &loop, const bool &arrived, int ms)
{
    // A handler may already have run during the send. Its quit came before exec and would have no
    // effect on a loop started later, so without this check the wait would last until the
    // deadline.
    if (arrived)
        return true;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(ms);
    loop.exec();
    // The loop ends the same way for an arrival and for the deadline; only the flag tells them
    // apart.
    return arrived;
}

// A plain WebSocket client speaking the messaging frames by hand: the floor of a round trip.
struct PlainClient {
    QWebSocket socket;
    qint64 nextId = 0;
    QString userID;
    // Called with each frame received, looked up at that moment, so the handler can be swapped
    // while the connection stays open. While it is empty, frames are dropped.
    std::function<void(const QJsonObject &)> onFrame;

    bool signIn(const QUrl &url, const QString &user)
    {
        userID = user;
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            if (onFrame)
                onFrame(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        socket.open(url);
        // The login frame can only go out on an open connection, so the handshake has to finish
        // first.
        if (!QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 10000))
            return false;
        bool ready = false;
        onFrame = [&](const QJsonObject &frame) {
            // Replies carry an id; a frame without one does not count as the answer to the login.
            if (frame.contains(QStringLiteral("id")) && frame.value(QStringLiteral("code")).toInt() == 0)
                ready = true;
        };
        send(QStringLiteral("login"), {{QStringLiteral("userID"), user}, {QStringLiteral("userSig"), StandinControl::userSig(user)}});
        const bool ok = QTest::qWaitFor([&] { return ready; }, 10000);
        // The handler refers to the local ready, so it must be gone before this method returns and
        // later frames come in.
        onFrame = nullptr;
        return ok;
    }
    void send(const QString &op, const QJsonObject &args)
    {
        // Ids count up from 1 on each connection, the login being the first.
        const QJsonObject frame{{QStringLiteral("id"), ++nextId}, {QStringLiteral("op"), op}, {QStringLiteral("args"), args}};
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    }
};

// Takes the list by value because sorting reorders it. The index is p times the size, rounded down
// and capped at the last entry: with 500 values, p = 0.5 reads index 250.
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
    // The ports file doubles as the settings file, so it has to be in the environment before the
    // reload, and the reload before any client connects.
    qputenv("TALVENOR_SETTINGS", (dir.path() + QStringLiteral("/ports.ini")).toLocal8Bit());
    qputenv("TALVENOR_DEVSERVICE_CONTROL_FILE", (dir.path() + QStringLiteral("/control.txt")).toLocal8Bit());
    AppConfig::reload();

    // 1. round trips: the client's, and the floor's between two plain clients signed in as two
    // other users, taking turns so that both meet the same load of the machine
    auto alice = signedIn(QStringLiteral("10001"));
    auto bob = signedIn(QStringLiteral("10002"));
    PlainClient carol, dave;
    QString urlProblem;
    const QUrl url = ImConnection::configuredUrl(&urlProblem);
    if (!alice || !bob || !carol.signIn(url, QStringLiteral("10003")) || !dave.signIn(url, QStringLiteral("10004"))) {
        std::fprintf(stderr, "sign-in failed\n");
        standin.stop();
        return 1;
    }
    QElapsedTimer clock;
    // One start time, one flag and one loop serve both kinds of client. That works because each
    // message is waited for before the next is sent.
    qint64 sentAt = 0;
    QList<qint64> times, floorTimes;
    bool arrived = false;
    QEventLoop loop;
    V2TimAdvancedMsgListener listener;
    listener.onRecvNewMessage = [&](const V2TimMessage &) {
        times.append(clock.nsecsElapsed() - sentAt);
        arrived = true;
        loop.quit();
    };
    bob->getMessageManager()->addAdvancedMsgListener(listener);
    // Set only after sign-in, which clears the handler when it ends. Frames other than the
    // new-message event are passed over, or they would be timed as arrivals.
    dave.onFrame = [&](const QJsonObject &frame) {
        if (frame.value(QStringLiteral("event")).toString() != QLatin1String("recvNewMessage"))
            return;
        floorTimes.append(clock.nsecsElapsed() - sentAt);
        arrived = true;
        loop.quit();
    };
    clock.start();
    for (int i = 0; i < rounds; ++i) {
        arrived = false;
        const QString text = QStringLiteral("round %1").arg(i);
        alice->getMessageManager()->createTextMessage(text, [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
            // The clock is read once the message has been created, so a round trip covers sending
            // and delivery but not creation.
            sentAt = clock.nsecsElapsed();
            alice->getMessageManager()->sendMessage(created.data->id, QStringLiteral("10002"), QString(), QString(), QString(), {}, {});
        });
        if (!waitForArrival(loop, arrived, 10000)) {
            std::fprintf(stderr, "message %d did not arrive\n", i);
            break;
        }
        // Still true from the client's turn; left so, the next wait would return at once.
        arrived = false;
        // Read before the frame is built, so the floor includes encoding its JSON.
        sentAt = clock.nsecsElapsed();
        carol.send(QStringLiteral("sendMessage"), {{QStringLiteral("cloudCustomData"), QString()}, {QStringLiteral("receiver"), QStringLiteral("10004")},
                                                   {QStringLiteral("elemType"), 1}, {QStringLiteral("text"), text}});
        if (!waitForArrival(loop, arrived, 10000)) {
            std::fprintf(stderr, "plain message %d did not arrive\n", i);
            break;
        }
    }
    // Nanoseconds to milliseconds.
    const double median = percentile(times, 0.5) / 1e6, p99 = percentile(times, 0.99) / 1e6;
    const double floorMedian = percentile(floorTimes, 0.5) / 1e6, floorP99 = percentile(floorTimes, 0.99) / 1e6;
    std::printf("round trip of a text, %lld messages: median %.3f ms, 99th percentile %.3f ms\n", qint64(times.size()), median, p99);
    std::printf("floor, two plain WebSocket clients, %lld messages: median %.3f ms, 99th percentile %.3f ms\n",
                qint64(floorTimes.size()), floorMedian, floorP99);
    std::printf("ratio to the floor: median %.2f, 99th percentile %.2f\n", median / floorMedian, p99 / floorP99);
    alice.reset();
    bob.reset();

    // 2. a store of 10,000 messages, in the stand-in's own stored form
    QJsonObject im = StandinControl::store().value(QStringLiteral("im")).toObject();
    QJsonArray messages;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < 10000; ++i) {
        // Senders alternate, giving 5,000 messages each way in a single conversation.
        const bool fromAlice = i % 2 == 0;
        // Sequence numbers and times rise together, one second apart: i = 0 gets seq 1 at now -
        // 10000, i = 9999 gets seq 10000 at now - 1.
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
    // Matches the seq of the last message above.
    im.insert(QStringLiteral("seq"), 10000);
    if (!StandinControl::setStore(QStringLiteral("im"), im)) {
        std::fprintf(stderr, "the store was not replaced\n");
        standin.stop();
        return 1;
    }
    standin.stop();
    // Measured between the stop and the next start, so it is the file as the first process left
    // it.
    const qint64 size = QFileInfo(dir.path() + QStringLiteral("/store.json")).size();
    QElapsedTimer start;
    // The time runs from launching the process through the wait for its files and the settings
    // reload to the answered sign-in.
    start.start();
    if (!standin.start(dir.path())) {
        std::fprintf(stderr, "the stand-in did not start again\n");
        return 1;
    }
    // The new process has written a new ports file.
    AppConfig::reload();
    auto again = signedIn(QStringLiteral("10001"));
    // Taken before the history request, which is therefore not part of the start time.
    const qint64 started = start.elapsed();
    // Empty until the history reply comes; a reply without data gives -1, and so does the printout
    // when none came.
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
