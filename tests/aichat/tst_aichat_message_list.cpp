#include <QtTest>
#include <functional>

#include "features/aichat/common/aichat_message_list.h"
#include "support/test_support.h"
#include "ui/tn_markdown.h"

namespace {
AiChatRecord reply(const QString &id, const QString &content)
{
    AiChatRecord r;
    r.msgID = id;
    r.content = content;
    r.sender = QStringLiteral("bot");
    r.isAIMessage = true;
    return r;
}

QString fresh(const QString &content)
{
    return TNMarkdown::toHtml(TNMarkdown::keepLineBreaks(TNMarkdown::repairAiText(content)), {});
}

QString html(const AiChatMessageList &list, int row)
{
    return list.data(list.index(row), AiChatMessageList::HtmlRole).toString();
}

// Every role of a row as a view reads it.
QVariantList rowRoles(const AiChatMessageList &list, int row)
{
    QVariantList roles;
    for (int role : list.roleNames().keys())
        roles << list.data(list.index(row), role);
    return roles;
}

// What a view shows: rows read only when the list announces them (inserts, removals, data
// changes, resets). After any change it must equal the list read afresh.
class ViewCopy : public QObject
{
public:
    explicit ViewCopy(AiChatMessageList &list) : m_list(list)
    {
        reread();
        connect(&list, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                rows.insert(row, rowRoles(m_list, row));
        });
        connect(&list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
            rows.remove(first, last - first + 1);
        });
        connect(&list, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
            for (int row = from.row(); row <= to.row(); ++row)
                rows[row] = rowRoles(m_list, row);
        });
        connect(&list, &QAbstractItemModel::modelReset, this, [this] {
            ++resets;
            reread();
        });
    }
    bool matches() const
    {
        if (rows.size() != m_list.count())
            return false;
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row) != rowRoles(m_list, row))
                return false;
        return true;
    }
    QList<QVariantList> rows;
    int resets = 0;

private:
    void reread()
    {
        rows.clear();
        for (int row = 0; row < m_list.count(); ++row)
            rows << rowRoles(m_list, row);
    }
    AiChatMessageList &m_list;
};

AiChatRecord timed(const QString &id, qint64 time, bool mine = false, const QString &typeDetail = QString())
{
    AiChatRecord r = reply(id, QStringLiteral("reply ") + id);
    r.time = time;
    r.typeDetail = typeDetail;
    if (mine) {
        r.sender = QStringLiteral("me");
        r.isAIMessage = false;
    }
    return r;
}
}

// The rendered rich text kept beside each message always belongs to that message's text.
class TestAiChatMessageList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void renderedTextFollowsItsMessage()
    {
        AiChatMessageList list;
        list.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        list.prepend(reply("a", "**one**"));
        list.prepend(reply("b", "*two*"));
        QCOMPARE(html(list, 0), fresh("*two*"));
        QCOMPARE(html(list, 1), fresh("**one**"));

        // Rows added above and removed between rendered ones keep their own text.
        list.prepend(reply("c", "`three`"));
        QCOMPARE(html(list, 2), fresh("**one**"));
        list.removeAt(1);
        QCOMPARE(html(list, 0), fresh("`three`"));
        QCOMPARE(html(list, 1), fresh("**one**"));

        // An edited text renders again; an unchanged one keeps what it had.
        list.replaceAt(1, reply("a", "# edited"));
        QCOMPARE(html(list, 1), fresh("# edited"));
        QVERIFY(html(list, 1) != fresh("**one**"));

        // The user's own text has no rich text.
        AiChatRecord mine = reply("d", "**mine**");
        mine.sender = QStringLiteral("me");
        mine.isAIMessage = false;
        list.prepend(mine);
        QCOMPARE(html(list, 0), QString());

        list.clear();
        list.prepend(reply("e", "_five_"));
        QCOMPARE(html(list, 0), fresh("_five_"));
        // A link reads on the dark reply bubble: light, not the renderer's default blue.
        list.prepend(reply("f", "read [the guide](https://talvenor.test/guide)"));
        QVERIFY2(html(list, 0).contains(QStringLiteral("color:#89f7fe")), qPrintable(html(list, 0)));
        QVERIFY(!html(list, 0).contains(QStringLiteral("color:#0000ff")));
        list.removeAt(0);
        QCOMPARE(list.removeAll(QStringLiteral("e")), 1);
        QCOMPARE(list.count(), 0);
    }

    // The time line, notice, regenerate row and menu of each row read the rows around it; every
    // change announces every row it changes, so a view showing the list stays right.
    void changesAnnounceEveryRowTheyTouch()
    {
        AiChatMessageList list;
        list.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        ViewCopy view(list);
        // Newest first; gaps over 15 minutes draw a time line.
        list.setHistory({timed("r4", 5000), timed("m3", 4000, true), timed("r2", 1000, false, "reset"),
                         timed("r1", 900)});
        QCOMPARE(view.resets, 1);
        QVERIFY(view.matches());

        const QList<std::function<void()>> steps{
            [&] { list.prepend(timed("m5", 5100, true)); },
            [&] { list.prepend(timed("r6", 7000)); },
            [&] { list.removeAt(0); },                        // the newest goes: regenerate moves
            [&] { list.removeAt(list.count() - 1); },         // the oldest goes: a new oldest
            [&] { list.removeAt(1); },                        // one in the middle
            [&] { list.replaceAt(1, timed("m3", 1001, true)); }, // its time changes the row above
            [&] { list.replaceAt(0, timed("r4", 5000, false, "reset")); },
            [&] { list.prepend(timed("r7", 9000)); },
            [&] { QCOMPARE(list.removeAll(QStringLiteral("r4")), 1); },
        };
        for (int i = 0; i < steps.size(); ++i) {
            steps.at(i)();
            QVERIFY2(view.matches(), qPrintable(QStringLiteral("step %1").arg(i)));
        }
        QCOMPARE(view.resets, 1);

        // A new history replaces the old in one reset, and reads like the same rows prepended.
        AiChatMessageList prepended;
        prepended.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        const QList<AiChatRecord> history{timed("b", 3000), timed("a", 1000, true)};
        for (auto it = history.crbegin(); it != history.crend(); ++it)
            prepended.prepend(*it);
        QSignalSpy counted(&list, &AiChatMessageList::countChanged);
        list.setHistory(history);
        QCOMPARE(view.resets, 2);
        QVERIFY(view.matches());
        QCOMPARE(counted.size(), 1);
        for (int row = 0; row < history.size(); ++row)
            QCOMPARE(rowRoles(list, row), rowRoles(prepended, row));
    }

    // A reply with pictures is marked, so its cell fetches them; others take the kept rich text.
    void repliesWithPicturesAreMarked()
    {
        AiChatMessageList list;
        list.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        list.prepend(reply("a", "look ![map](https://img.talvenor.invalid.cn/map.png)"));
        list.prepend(reply("b", "no picture ![map](http://example.invalid/map.png)"));
        AiChatRecord mine = reply("c", "![x](https://img.talvenor.invalid.cn/x.png)");
        mine.sender = QStringLiteral("me");
        mine.isAIMessage = false;
        list.prepend(mine);
        const auto pictures = [&](int row) { return list.data(list.index(row), AiChatMessageList::HasPicturesRole).toBool(); };
        QVERIFY(!pictures(0));
        QVERIFY(!pictures(1));
        QVERIFY(pictures(2));
        list.replaceAt(2, reply("a", "edited, no picture"));
        QVERIFY(!pictures(2));
    }

    // Only a row that draws a time line has its text.
    void timeTextOnlyWhereTheTimeLineShows()
    {
        AiChatMessageList list;
        list.setContext(QStringLiteral("bot"), QStringLiteral("me"));
        list.setHistory({timed("c", 5000), timed("b", 1100), timed("a", 1000)});
        const auto text = [&](int row) { return list.data(list.index(row), AiChatMessageList::TimeTextRole).toString(); };
        QVERIFY(!text(0).isEmpty()); // over 15 minutes after the row below
        QVERIFY(text(1).isEmpty());
        QVERIFY(!text(2).isEmpty()); // the oldest
    }
};

QTEST_MAIN(TestAiChatMessageList)
#include "tst_aichat_message_list.moc"
