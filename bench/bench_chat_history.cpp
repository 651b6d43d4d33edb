// A chat with people holding 5,000 messages of mixed kinds (texts short and long, replies,
// pictures, videos, revoked notices): time until the message list's first frame, time to scroll
// to the oldest message, and the process's resident memory, each beside the same list empty and
// beside the floor: a plain list over the same 5,000 rows of the same model in the same window
// (one wrapped text per row).
//
//   cmake --build build --target bench_chat_history && QT_QPA_PLATFORM=offscreen build/bench/bench_chat_history [rounds] [page|plain [messages]]
//
// `page` or `plain` runs that list alone, round after round, for a profiler (5,000 messages
// unless told).
//
// `adding` measures the message list's model alone, without a window: 5,000 messages arriving
// one by one (each followed by a read of the newest row, as the view draws it), and a history
// page of 5,000 older messages appended to a chat holding 5,000, each beside the floor of the
// same run: the same rows put into a plain list model the same way. Rounds take turns; medians.

#include <QElapsedTimer>
#include <QFile>
#include <QAbstractListModel>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <ctime>

#include "app/startup.h"
#include "features/chatkit/chat_page_controller.h"
#include "support/still_chat.h"

namespace {
// The process's CPU time in milliseconds: on a loaded machine it moves far less than the clock.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

qint64 rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

QList<TNV2MessagModelPtr> mixed(int count)
{
    QList<TNV2MessagModelPtr> out;
    const qint64 newest = 1765990000000;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<TNV2MessagModel>();
        r->msgID = QStringLiteral("m%1").arg(i);
        r->sender = i % 3 == 0 ? QStringLiteral("10001") : QStringLiteral("10002");
        r->nickName = i % 3 == 0 ? QStringLiteral("Me") : QStringLiteral("Mira");
        r->time = newest - qint64(i) * 400000;
        r->status = 2;
        switch (i % 8) {
        case 0: r->itemType = 1; r->content = QStringLiteral("short text %1").arg(i); break;
        case 1: r->itemType = 1; r->content = QString(300, QLatin1Char('x')); break;
        case 2: {
            r->itemType = 2;
            r->content = QStringLiteral("a reply");
            TNV2MessagModel quoted;
            quoted.msgID = QStringLiteral("m%1").arg(i + 1);
            quoted.content = QStringLiteral("quoted");
            quoted.itemType = 1;
            quoted.time = newest;
            r->replyMsg = QString::fromUtf8(QJsonDocument(quoted.toJson()).toJson(QJsonDocument::Compact));
            break;
        }
        case 3: r->itemType = 3; r->mediaUrl = QStringLiteral("https://example.invalid/p.png"); r->imageWidth = 320; r->imageHeight = 200; break;
        case 4: r->itemType = 5; r->content = QStringLiteral("https://example.invalid/c.png"); r->mediaUrl = QStringLiteral("https://example.invalid/v.mp4"); break;
        case 5: r->itemType = 1; r->content = QStringLiteral("revoked"); r->status = 6; break;
        default: r->itemType = 1; r->content = QString::fromUtf8("emoji \xF0\x9F\x98\x80 and text"); break;
        }
        out.append(r);
    }
    return out;
}

// The floor of adding rows: a list model that only holds them.
class PlainRows : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int) const override
    {
        return index.isValid() && index.row() < m_rows.size() ? QVariant(m_rows.at(index.row())->content.value_or(QString())) : QVariant();
    }
    void prepend(const TNV2MessagModelPtr &row)
    {
        beginInsertRows({}, 0, 0);
        m_rows.prepend(row);
        endInsertRows();
    }
    void append(const QList<TNV2MessagModelPtr> &rows)
    {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
        m_rows.append(rows);
        endInsertRows();
    }

private:
    QList<TNV2MessagModelPtr> m_rows;
};

volatile qsizetype g_sink = 0;

// 5,000 live messages one by one into an empty chat (newest last in `records`), then a page of
// 5,000 older ones appended to a chat of 5,000: milliseconds of each for the list and the floor.
struct Adding {
    double liveMs = 0, livePlainMs = 0, pageMs = 0, pagePlainMs = 0;
};

Adding addingRound(int count)
{
    // Messages newest first, as a history answer gives them; the live ones arrive oldest first.
    const QList<TNV2MessagModelPtr> live = mixed(count);
    const QList<TNV2MessagModelPtr> loaded = mixed(2 * count);
    const QList<TNV2MessagModelPtr> shown = loaded.mid(0, count);
    const QList<TNV2MessagModelPtr> older = loaded.mid(count);
    Adding a;
    QElapsedTimer t;
    {
        ChatMessageList list;
        list.setContext(ChatMessageList::Kind::c2c, QStringLiteral("10001"), false);
        t.start();
        for (auto it = live.crbegin(); it != live.crend(); ++it) {
            list.prepend(*it);
            g_sink = g_sink + list.data(list.index(0), ChatMessageList::TextRole).toString().size();
        }
        a.liveMs = double(t.nsecsElapsed()) / 1e6;
    }
    {
        PlainRows plain;
        t.start();
        for (auto it = live.crbegin(); it != live.crend(); ++it) {
            plain.prepend(*it);
            g_sink = g_sink + plain.data(plain.index(0), 0).toString().size();
        }
        a.livePlainMs = double(t.nsecsElapsed()) / 1e6;
    }
    {
        ChatMessageList list;
        list.setContext(ChatMessageList::Kind::c2c, QStringLiteral("10001"), false);
        list.append(shown);
        t.start();
        list.append(older);
        a.pageMs = double(t.nsecsElapsed()) / 1e6;
    }
    {
        PlainRows plain;
        plain.append(shown);
        t.start();
        plain.append(older);
        a.pagePlainMs = double(t.nsecsElapsed()) / 1e6;
    }
    return a;
}

struct Figures {
    double firstFrameMs = 0;
    double scrollMs = 0;
    double firstFrameCpuMs = 0; // CPU time of the same spans
    double scrollCpuMs = 0;
    int scrollSteps = 0; // frames the scroll took
    bool reachedOldest = false;
    int rowsBuilt = 0; // rows the list had made for its first frame
    qint64 rssKb = 0;
};

const char *plainList = R"(import QtQuick
ListView {
    objectName: "messageList"
    property QtObject controller
    clip: true
    verticalLayoutDirection: ListView.BottomToTop
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: 400
    model: controller.messages
    delegate: Text {
        width: ListView.view.width
        padding: 8
        wrapMode: Text.Wrap
        color: "white"
        text: model.text
    }
}
)";

// Whether the oldest message (the list's last row, drawn at the top) lies wholly inside the view.
bool oldestShown(QQuickItem *list, int count)
{
    QQuickItem *oldest = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, oldest), Q_ARG(int, count - 1));
    if (!oldest || !oldest->isVisible())
        return false;
    const QRectF box = oldest->mapRectToItem(list, QRectF(0, 0, oldest->width(), oldest->height()));
    return box.top() >= -1 && box.bottom() <= list->height() + 1;
}

Figures run(QQmlEngine &engine, int count, bool plain = false)
{
    StillChat chat;
    chat.setArguments(QVariantMap());
    chat.list()->setContext(ChatMessageList::Kind::c2c, QStringLiteral("10001"), false);
    chat.list()->append(mixed(count));
    QQuickWindow window;
    window.resize(390, 844);
    QQmlComponent component(&engine);
    if (plain)
        component.setData(plainList, QUrl(QStringLiteral("qrc:/bench/PlainList.qml")));
    else
        component.loadUrl(QUrl(QStringLiteral("qrc:/Talvenor/ChatKit/ChatHistoryList.qml")));
    QElapsedTimer t;
    t.start();
    double cpu = cpuMs();
    QObject *made = component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject *>(&chat)}});
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        QTextStream(stderr) << component.errorString();
        return {};
    }
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(390, 844));
    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
    window.show();
    QTest::qWaitFor([&] { return swapped; }, 20000);
    Figures f;
    f.firstFrameMs = double(t.nsecsElapsed()) / 1e6;
    f.firstFrameCpuMs = cpuMs() - cpu;
    // Scroll to the oldest message, as the wheel would page by page.
    auto *list = plain ? item : item->findChild<QQuickItem *>(QStringLiteral("messageList"));
    if (list) {
        if (auto *content = list->property("contentItem").value<QQuickItem *>())
            f.rowsBuilt = int(content->childItems().size());
    }
    t.restart();
    cpu = cpuMs();
    if (list && count > 0) {
        for (int step = 0; step < 200; ++step) {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            swapped = false;
            QTest::qWaitFor([&] { return swapped; }, 2000);
            f.scrollSteps = step + 1;
            if (oldestShown(list, count)) {
                f.reachedOldest = true;
                break;
            }
        }
    }
    f.scrollMs = double(t.nsecsElapsed()) / 1e6;
    f.scrollCpuMs = cpuMs() - cpu;
    f.rssKb = rssKb();
    delete made;
    return f;
}
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    GlobalConfig::init();
    if (argc > 2 && QByteArray(argv[2]) == "adding") {
        const int rounds = std::max(1, QByteArray(argv[1]).toInt());
        const int messages = argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 5000;
        QList<double> live, livePlain, page, pagePlain;
        for (int i = 0; i < rounds; ++i) {
            const Adding a = addingRound(messages);
            live << a.liveMs;
            livePlain << a.livePlainMs;
            page << a.pageMs;
            pagePlain << a.pagePlainMs;
        }
        for (auto *v : {&live, &livePlain, &page, &pagePlain})
            std::sort(v->begin(), v->end());
        const double l = live.at(rounds / 2), lp = livePlain.at(rounds / 2), p = page.at(rounds / 2), pp = pagePlain.at(rounds / 2);
        QTextStream out(stdout);
        out << QStringLiteral("message list model, %1 mixed messages, medians of %2 rounds\n").arg(messages).arg(rounds);
        out << QStringLiteral("  one by one (each with a read of the newest row): %1 ms; plain list model %2 ms, ratio %3\n")
                   .arg(l, 0, 'f', 2).arg(lp, 0, 'f', 2).arg(lp > 0 ? l / lp : 0, 0, 'f', 1);
        out << QStringLiteral("  a history page of %1 onto %1: %2 ms; plain list model %3 ms, ratio %4\n")
                   .arg(messages).arg(p, 0, 'f', 2).arg(pp, 0, 'f', 2).arg(pp > 0 ? p / pp : 0, 0, 'f', 1);
        return 0;
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QTextStream out(stdout);
    const Figures empty = run(engine, 0);
    const Figures plainEmpty = run(engine, 0, true);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (only == "page" || only == "plain") {
        const int messages = argc > 3 ? std::max(0, QByteArray(argv[3]).toInt()) : 5000;
        QList<double> frame, scroll, frameCpu, scrollCpu;
        int rows = 0;
        for (int i = 0; i < rounds; ++i) {
            const Figures f = run(engine, messages, only == "plain");
            rows = f.rowsBuilt;
            frame << f.firstFrameMs;
            scroll << f.scrollMs;
            frameCpu << f.firstFrameCpuMs;
            scrollCpu << f.scrollCpuMs;
        }
        for (auto *v : {&frame, &scroll, &frameCpu, &scrollCpu})
            std::sort(v->begin(), v->end());
        out << QStringLiteral("%1 list alone, %2 rounds, %7 rows for the first frame: first frame %3 ms (CPU %4 ms), scroll %5 ms (CPU %6 ms), medians\n")
                   .arg(QString::fromLatin1(only)).arg(rounds).arg(frame.at(rounds / 2), 0, 'f', 1).arg(frameCpu.at(rounds / 2), 0, 'f', 1)
                   .arg(scroll.at(rounds / 2), 0, 'f', 1).arg(scrollCpu.at(rounds / 2), 0, 'f', 1).arg(rows);
        return 0;
    }
    // The page's list and the plain one take turns; medians.
    QList<double> frame, scroll, plainFrame, plainScroll, frameCpu, scrollCpu, plainFrameCpu, plainScrollCpu;
    Figures full;
    for (int i = 0; i < rounds; ++i) {
        full = run(engine, 5000);
        const Figures floor = run(engine, 5000, true);
        out << QStringLiteral("  round %1: page list %2 ms to frame, scroll %3 ms in %4 frames%5; plain list %6 ms, scroll %7 ms in %8 frames%9\n")
                   .arg(i + 1).arg(full.firstFrameMs, 0, 'f', 1).arg(full.scrollMs, 0, 'f', 1).arg(full.scrollSteps)
                   .arg(full.reachedOldest ? "" : " (oldest not reached)").arg(floor.firstFrameMs, 0, 'f', 1)
                   .arg(floor.scrollMs, 0, 'f', 1).arg(floor.scrollSteps).arg(floor.reachedOldest ? "" : " (oldest not reached)");
        out.flush();
        frame << full.firstFrameMs;
        scroll << full.scrollMs;
        plainFrame << floor.firstFrameMs;
        plainScroll << floor.scrollMs;
        frameCpu << full.firstFrameCpuMs;
        scrollCpu << full.scrollCpuMs;
        plainFrameCpu << floor.firstFrameCpuMs;
        plainScrollCpu << floor.scrollCpuMs;
    }
    auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0.0 : v.at(v.size() / 2);
    };
    const double f = median(frame), s = median(scroll), pf = median(plainFrame), ps = median(plainScroll);
    out << "chat history, 5,000 mixed messages, medians of " << rounds << " rounds\n";
    out << QStringLiteral("  first frame: %1 ms; plain list of the same rows %2 ms, ratio %3 (empty: page list %4 ms, plain list %5 ms)\n")
               .arg(f, 0, 'f', 1).arg(pf, 0, 'f', 1).arg(pf > 0 ? f / pf : 0, 0, 'f', 2).arg(empty.firstFrameMs, 0, 'f', 1)
               .arg(plainEmpty.firstFrameMs, 0, 'f', 1);
    out << QStringLiteral("  scroll to the oldest: %1 ms; plain list %2 ms, ratio %3\n")
               .arg(s, 0, 'f', 1).arg(ps, 0, 'f', 1).arg(ps > 0 ? s / ps : 0, 0, 'f', 2);
    const double fc = median(frameCpu), sc = median(scrollCpu), pfc = median(plainFrameCpu), psc = median(plainScrollCpu);
    out << QStringLiteral("  CPU time, first frame: %1 ms; plain list %2 ms, ratio %3\n")
               .arg(fc, 0, 'f', 1).arg(pfc, 0, 'f', 1).arg(pfc > 0 ? fc / pfc : 0, 0, 'f', 2);
    out << QStringLiteral("  CPU time, scroll to the oldest: %1 ms; plain list %2 ms, ratio %3\n")
               .arg(sc, 0, 'f', 1).arg(psc, 0, 'f', 1).arg(psc > 0 ? sc / psc : 0, 0, 'f', 2);
    out << QStringLiteral("  resident memory: %1 MB (after the empty list %2 MB)\n")
               .arg(double(full.rssKb) / 1024, 0, 'f', 1).arg(double(empty.rssKb) / 1024, 0, 'f', 1);
    return 0;
}
