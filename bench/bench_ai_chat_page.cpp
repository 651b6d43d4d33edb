// The AI chat page's message list with a history of 2,000 Markdown replies, drawn by the page's
// own cell in a window, beside a plain Markdown list (a ListView of Text items in Markdown format
// over the same model), measured in the same run:
//   - history in the model to the next frame (the history arrives while the page is shown; the
//     median of five arrivals, the list emptied in between);
//   - scrolled end to end: from the newest to the oldest reply, one screen per frame.
//
//   cmake --build build --target bench_ai_chat_page && build/bench/bench_ai_chat_page [rounds] [page|plain]
//
// With "page" or "plain" only that list runs (for a profiler); no ratios are printed then.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>

#include "bench_window.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/common/aichat_message_list.h"
#include "services/session/user_service.h"
#include "support/link_double.h"
#include "support/test_support.h"

namespace {
constexpr int kReplies = 2000;
constexpr int kArrivals = 5;

QString replyText(int i)
{
    return QStringLiteral("*leans back* So you want the **long** version, %1?\n\n"
                          "1. First we find the `map`\n2. Then we cross the river\n\n"
                          "> Nobody came back the same.\n\n| day | place |\n|---|---|\n| %1 | harbour |\n")
        .arg(i);
}

// The chat's controller, started as its route would start it (over the scripted link).
class BenchChat : public TnChat2BotController
{
public:
    BenchChat()
    {
        setArguments(QVariantMap{{QStringLiteral("id"), QStringLiteral("20001")},
                                 {QStringLiteral("type"), QStringLiteral("bot")},
                                 {QStringLiteral("showName"), QStringLiteral("Kai")}});
        start();
    }
};

// The history as the loader hands it over: all at once where the list takes it so, else one
// message at a time.
template <typename List>
void fill(List &list, const QList<AiChatRecord> &newestFirst)
{
    if constexpr (requires { list.setHistory(newestFirst); }) {
        list.setHistory(newestFirst);
    } else {
        list.clear();
        for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
            list.prepend(*it);
    }
}

const char *kPageList = R"(
import QtQuick
import Talvenor.AiChat
ListView {
    id: list
    objectName: "messageList"
    required property TnChat2BotController controller
    clip: true
    verticalLayoutDirection: ListView.BottomToTop
    boundsBehavior: Flickable.StopAtBounds
    spacing: 10
    model: list.controller.messageList
    delegate: ChatHistoryItems {
        width: list.width
        controller: list.controller
    }
}
)";

const char *kPlainList = R"(
import QtQuick
ListView {
    id: list
    objectName: "messageList"
    required property QtObject controller
    clip: true
    verticalLayoutDirection: ListView.BottomToTop
    boundsBehavior: Flickable.StopAtBounds
    spacing: 10
    model: list.controller.messageList
    delegate: Text {
        required property string content
        width: list.width
        wrapMode: Text.Wrap
        textFormat: Text.MarkdownText
        text: content
        font.pixelSize: 14
    }
}
)";

struct Figures {
    double toFrameMs = 0;
    double scrollMs = 0;
    int frames = 0;
};

Figures run(QQmlEngine &engine, const char *qml, const QList<AiChatRecord> &history)
{
    BenchChat chat;
    BenchWindow shown(engine, qml, {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(&chat)}});
    QQuickItem *list = shown.item;
    if (!list)
        return {};

    Figures f;
    // One history arriving is a single short event: it is timed several times (the list emptied
    // and drawn in between) and the median kept.
    QList<double> toFrame;
    for (int i = 0; i < kArrivals; ++i) {
        if (i > 0)
            shown.toNextFrame([&] { chat.messageList()->clear(); });
        toFrame << shown.toNextFrame([&] { fill(*chat.messageList(), history); });
    }
    std::sort(toFrame.begin(), toFrame.end());
    f.toFrameMs = toFrame.at(toFrame.size() / 2);

    // From the newest reply (at the bottom) to the oldest, a screen at a time.
    QElapsedTimer t;
    t.start();
    const qint64 started = shown.frames;
    for (int step = 0; step < 100000 && !list->property("atYBeginning").toBool(); ++step)
        shown.toNextFrame([&] { list->setProperty("contentY", list->property("contentY").toReal() - list->height()); });
    f.scrollMs = double(t.nsecsElapsed()) / 1e6;
    f.frames = int(shown.frames - started);
    return f;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    TestSupport::initialise();
    LinkDouble link;
    link.install();
    TNUserProfileModel profile;
    profile.ID = QStringLiteral("1001");
    profile.verify = QStringLiteral("tok");
    Userservice::instance()->saveUserProfileInfo(profile);

    QList<AiChatRecord> history;
    for (int i = kReplies - 1; i >= 0; --i) {
        AiChatRecord r;
        r.msgID = QString::number(i);
        r.content = replyText(i);
        r.sender = QStringLiteral("20001");
        r.isAIMessage = true;
        r.msgType = QStringLiteral("text");
        r.time = 1765000000 + i * 60;
        history.append(r);
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (only == "page" || only == "plain") {
        for (int i = 0; i < rounds; ++i) {
            const Figures f = run(engine, only == "page" ? kPageList : kPlainList, history);
            out << QString("%1 round %2: to frame %3 ms, scroll %4 ms (%5 frames)\n")
                       .arg(QString::fromLatin1(only)).arg(i + 1).arg(f.toFrameMs, 0, 'f', 1)
                       .arg(f.scrollMs, 0, 'f', 1).arg(f.frames);
            out.flush();
        }
        return 0;
    }
    QList<double> openRatios, scrollRatios;
    out << "2,000 Markdown replies     page: to frame ms  scroll ms   plain: to frame ms  scroll ms\n";
    for (int i = 0; i < rounds; ++i) {
        const Figures plain = run(engine, kPlainList, history);
        const Figures page = run(engine, kPageList, history);
        out << QString("round %1 %2 %3 %4 %5   (%6 / %7 frames)\n")
                   .arg(i + 1)
                   .arg(page.toFrameMs, 24, 'f', 1)
                   .arg(page.scrollMs, 10, 'f', 1)
                   .arg(plain.toFrameMs, 20, 'f', 1)
                   .arg(plain.scrollMs, 10, 'f', 1)
                   .arg(page.frames)
                   .arg(plain.frames);
        out.flush();
        openRatios << page.toFrameMs / plain.toFrameMs;
        scrollRatios << page.scrollMs / plain.scrollMs;
    }
    std::sort(openRatios.begin(), openRatios.end());
    std::sort(scrollRatios.begin(), scrollRatios.end());
    out << QString("median ratio: history in model to frame %1 (goal <= 1.2); scrolled end to end %2 (goal <= 1.3)\n")
               .arg(openRatios.at(openRatios.size() / 2), 0, 'f', 2)
               .arg(scrollRatios.at(scrollRatios.size() / 2), 0, 'f', 2);
    return 0;
}
