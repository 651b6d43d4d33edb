// The AI chat's message list with 2,000 Markdown replies: every row's rich text read twice (a
// view that builds its cells and then builds them again after a scroll or a change of the rows
// around them), beside the floor of rendering each reply once, measured in the same run.
//
//   cmake --build build --target bench_ai_chat_list && build/bench/bench_ai_chat_list

#include <QAbstractListModel>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

#include "bench_timing.h"
#include "features/aichat/common/aichat_message_list.h"
#include "ui/tn_markdown.h"

namespace {
constexpr int kReplies = 2000;
volatile qsizetype g_sink = 0;

QString replyText(int i)
{
    return QStringLiteral("*leans back* So you want the **long** version, %1?\n\n"
                          "1. First we find the `map`\n2. Then we cross the river\n\n"
                          "> Nobody came back the same.\n\n| day | place |\n|---|---|\n| %1 | harbour |\n")
        .arg(i);
}

// The floor of adding rows: a list model that only holds them.
class PlainRows : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int) const override
    {
        return index.isValid() && index.row() < m_rows.size() ? QVariant(m_rows.at(index.row()).content) : QVariant();
    }
    void prepend(const AiChatRecord &row)
    {
        beginInsertRows({}, 0, 0);
        m_rows.prepend(row);
        endInsertRows();
    }
    void reset(const QList<AiChatRecord> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    QList<AiChatRecord> m_rows;
};

template <typename Op>
double bestMs(Op op)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        op();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QList<AiChatRecord> records;
    for (int i = 0; i < kReplies; ++i) {
        AiChatRecord r;
        r.msgID = QString::number(i);
        r.content = replyText(i);
        r.sender = QStringLiteral("bot");
        r.isAIMessage = true;
        records.append(r);
    }

    // Each run starts from a fresh list, so nothing rendered by an earlier run is reused.
    const double list = bestMs([&] {
        AiChatMessageList messages;
        messages.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        for (const AiChatRecord &r : records)
            messages.prepend(r);
        for (int pass = 0; pass < 2; ++pass)
            for (int row = 0; row < messages.count(); ++row)
                g_sink = g_sink + messages.data(messages.index(row), AiChatMessageList::HtmlRole).toString().size();
    });
    const double floor = bestMs([&] {
        for (const AiChatRecord &r : records)
            g_sink = g_sink + TNMarkdown::toHtml(TNMarkdown::keepLineBreaks(TNMarkdown::repairAiText(r.content)), {}).size();
    });
    out << "2,000 Markdown replies                     list ms   floor ms   ratio\n";
    out << "rich text of every row read twice     " << QString::number(list, 'f', 1).rightJustified(10)
        << QString::number(floor, 'f', 1).rightJustified(11) << QString::number(list / floor, 'f', 2).rightJustified(8) << "\n";

    // Adding: short texts, so the figure is the list's own bookkeeping, not Markdown.
    QList<AiChatRecord> many;
    for (int i = 0; i < 5000; ++i) {
        AiChatRecord r;
        r.msgID = QString::number(i);
        r.content = QStringLiteral("line %1").arg(i);
        r.sender = i % 2 ? QStringLiteral("bot") : QStringLiteral("me");
        r.isAIMessage = i % 2;
        r.time = 1765990000 + i * 60;
        many.append(r);
    }
    const double oneByOne = bestMs([&] {
        AiChatMessageList messages;
        messages.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        for (const AiChatRecord &r : many) {
            messages.prepend(r);
            g_sink = g_sink + messages.data(messages.index(0), AiChatMessageList::ContentRole).toString().size();
        }
    });
    const double oneByOneFloor = bestMs([&] {
        PlainRows plain;
        for (const AiChatRecord &r : many) {
            plain.prepend(r);
            g_sink = g_sink + plain.data(plain.index(0), 0).toString().size();
        }
    });
    AiChatMessageList full;
    full.setContext(QStringLiteral("bot"), QStringLiteral("me"));
    full.setHistory(many);
    // A whole history is one reset: repeated for long enough to be measured.
    const double history = benchMsPerRun([&] { full.setHistory(many); }, 100);
    PlainRows plainFull;
    plainFull.reset(many);
    const double historyFloor = benchMsPerRun([&] { plainFull.reset(many); }, 100);
    out << "5,000 short messages                       list ms   floor ms   ratio\n";
    out << "added one by one, newest row read     " << QString::number(oneByOne, 'f', 2).rightJustified(10)
        << QString::number(oneByOneFloor, 'f', 2).rightJustified(11) << QString::number(oneByOne / oneByOneFloor, 'f', 2).rightJustified(8) << "\n";
    out << "history of 5,000 onto 5,000          " << QString::number(history, 'f', 4).rightJustified(11)
        << QString::number(historyFloor, 'f', 4).rightJustified(11) << QString::number(history / historyFloor, 'f', 2).rightJustified(8) << "\n";
    return 0;
}
