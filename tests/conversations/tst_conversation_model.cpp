/*
 * Checks that a sorted list model and the two filtered tabs on top of it report changes as small
 * row signals and still end with the right rows. A check fills a list, attaches signal spies,
 * changes the model through its update, insert, remove or reload call, and compares the outcome
 * with one worked out separately: a full sort of a plain list, the list handed in, or the filter
 * rule applied to the model's rows. Where model testers are attached, a signal that disagrees with
 * the row data fails the test. Spies go on after the first fill, which would otherwise be counted.
 */
#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

#include "features/conversations/chat_list/conversation_rules.h"
#include "features/conversations/data/conversation_model.h"
#include "support/test_support.h"

namespace {
// Name and text are derived from the ID, so row "a" gets "Na" and "ma". No row starts with the
// text "new" or "changed", which lets a test set either one and be sure the row differs.
ConversationData row(const QString &id, qint64 time, bool pinned = false, const QString &type = QStringLiteral("bot"))
{
    ConversationData r;
    r.botID = id;
    r.type = type;
    r.showName = QStringLiteral("N") + id;
    r.lastMsg = QStringLiteral("m") + id;
    r.lastMsgTime = time;
    r.isPinned = pinned;
    return r;
}

// Sorted rows with pins and ties on both sides of the pin line.
QList<ConversationData> fixture()
{
    // Pinned rows rank above unpinned ones whatever their time, then newer above older: p3 at 10
    // stays above a at 90. The ties are p1 and p2 at 50, and b, c and d at 70. Only f has the type
    // "user".
    QList<ConversationData> rows{row("p1", 50, true), row("p2", 50, true), row("p3", 10, true), row("a", 90),
                                 row("b", 70),        row("c", 70),        row("d", 70),        row("e", 30),
                                 row("f", 10, false, QStringLiteral("user"))};
    ConversationRules::sortRows(rows);
    return rows;
}

// Reduces rows to their IDs for order checks. A row with the right ID but stale contents passes
// here, so contents need a comparison of their own.
QStringList ids(const QList<ConversationData> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out.append(r.botID);
    return out;
}

// What a tab shows, and what it should show of the list as it now is.
QStringList shown(const ConversationFilterModel &tab)
{
    // Reads through rowCount, index and data as a view would, so a wrong row mapping in the tab
    // shows up in the result.
    QStringList out;
    for (int i = 0; i < tab.rowCount(); ++i)
        out.append(tab.data(tab.index(i), ConversationListModel::BotIDRole).toString());
    return out;
}
QStringList expectedTab(const ConversationListModel &model, ConversationFilterModel::Tab tab)
{
    // Works from the source rows and the filter rule alone, without asking the tab, and keeps the
    // source order. Comparing it with shown() therefore checks both which rows a tab has and their
    // order.
    QStringList out;
    for (const auto &r : model.rows())
        if (ConversationFilterModel::accepts(tab, r))
            out.append(r.botID);
    return out;
}

// The list with both tabs on it, every model's signals checked for consistency as they come.
struct WatchedList {
    // The body runs after all members are built, so the tabs and testers already watch the model
    // when it gets its first rows.
    explicit WatchedList(const QList<ConversationData> &rows) { model.setRows(rows); }
    // Must stay the first member: the tabs and testers below take its address while they are
    // constructed, and members are destroyed in reverse order, so the model outlives them.
    ConversationListModel model;
    ConversationFilterModel people{ConversationFilterModel::FriendChat, &model};
    ConversationFilterModel ai{ConversationFilterModel::RoleChat, &model};
    QAbstractItemModelTester checkModel{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester checkPeople{&people, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester checkAi{&ai, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Whether both tabs show what they should of the list as it now is.
    bool tabsFollow() const
    {
        return shown(people) == expectedTab(model, ConversationFilterModel::FriendChat)
            && shown(ai) == expectedTab(model, ConversationFilterModel::RoleChat);
    }
};
}

// Holds no fields: each test slot builds its own models, so a slot can be run alone or moved
// without affecting the others.
class TestConversationModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    // Every row, given every time and pin: the single-row change leaves the order a stable
    // sort of the whole list would, with one change and at most one move, and never a reset.
    void oneRowChangeMatchesAFullSort()
    {
        const QList<ConversationData> start = fixture();
        // The times hit each time in the fixture, giving ties, and also go below the lowest and
        // above the highest. Nine rows, seven times and two pin states make 126 combinations.
        const qint64 times[] = {0, 10, 30, 50, 70, 90, 100};
        for (int index = 0; index < start.size(); ++index) {
            for (const qint64 time : times) {
                for (const bool pinned : {false, true}) {
                    // A fresh list for each combination, so that index always refers to the same
                    // row as in start.
                    WatchedList list(start);
                    ConversationListModel &model = list.model;
                    ConversationFilterModel &people = list.people;
                    ConversationFilterModel &ai = list.ai;
                    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
                    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
                    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
                    QSignalSpy tabResets(&people, &QAbstractItemModel::modelReset);
                    QSignalSpy tabLayouts(&people, &QAbstractItemModel::layoutChanged);
                    QSignalSpy aiResets(&ai, &QAbstractItemModel::modelReset);
                    QSignalSpy aiLayouts(&ai, &QAbstractItemModel::layoutChanged);

                    ConversationData changed = start.at(index);
                    // The new text makes this a real change even when time and pin equal the old
                    // ones, which is why exactly one dataChanged is expected below in each
                    // combination.
                    changed.lastMsg = QStringLiteral("new");
                    changed.lastMsgTime = time;
                    changed.isPinned = pinned;
                    QList<ConversationData> expected = start;
                    expected[index] = changed;
                    // Ties keep their earlier order. With row d (index 6) raised to 90, it lands
                    // below a, at index 4; with row a (index 3) lowered to 70, it stays above b, c
                    // and d and does not move.
                    ConversationRules::sortRows(expected);

                    // Returns the row's index after the change, which the checks below use to find
                    // it again.
                    const int to = model.updateRow(index, changed, ConversationRules::rowBefore);
                    const QString at = QStringLiteral("row %1 to time %2 pinned %3").arg(index).arg(time).arg(pinned);
                    QVERIFY2(ids(model.rows()) == ids(expected), qPrintable(at));
                    QCOMPARE(model.rows().at(to), changed);
                    QCOMPARE(resets.size(), 0);
                    QCOMPARE(changes.size(), 1);
                    // The returned index and the signals must agree: a row that keeps its index
                    // sends no move.
                    QCOMPARE(moves.size(), to == index ? 0 : 1);
                    QCOMPARE(model.data(model.index(to), ConversationListModel::LastMsgRole).toString(), QStringLiteral("new"));
                    QCOMPARE(shown(people), expectedTab(model, ConversationFilterModel::FriendChat));
                    QCOMPARE(shown(ai), expectedTab(model, ConversationFilterModel::RoleChat));
                    // The tabs must pass the change on without a reset or a layout change, even
                    // when the row enters, leaves or moves within them.
                    QCOMPARE(tabResets.size() + tabLayouts.size() + aiResets.size() + aiLayouts.size(), 0);
                }
            }
        }
    }

    void unchangedRowSignalsNothing()
    {
        ConversationListModel model;
        model.setRows(fixture());
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        // Writing back an equal row returns its index and stays silent. Indexes outside the nine
        // rows, below or above, return -1 and also leave the list alone.
        QCOMPARE(model.updateRow(4, model.rows().at(4), ConversationRules::rowBefore), 4);
        QCOMPARE(model.updateRow(-1, model.rows().at(4), ConversationRules::rowBefore), -1);
        QCOMPARE(model.updateRow(99, model.rows().at(4), ConversationRules::rowBefore), -1);
        QCOMPARE(changes.size() + moves.size(), 0);
    }

    void insertAndRemoveWithoutAReset()
    {
        ConversationListModel model;
        model.setRows(fixture());
        ConversationFilterModel ai(ConversationFilterModel::RoleChat, &model);
        QAbstractItemModelTester checkModel(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester checkAi(&ai, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &ConversationListModel::countChanged);
        QSignalSpy aiCounts(&ai, &ConversationFilterModel::countChanged);

        // A new row goes below the rows that rank equal to it, as an append and a sort would.
        for (const ConversationData &added : {row("n1", 70), row("n2", 50, true), row("n3", 0), row("n4", 1000)}) {
            // Taken from the model as it is now, so each insertion is checked on top of the
            // earlier ones.
            QList<ConversationData> expected = model.rows();
            expected.append(added);
            ConversationRules::sortRows(expected);
            model.insertSorted(added, ConversationRules::rowBefore);
            QCOMPARE(ids(model.rows()), ids(expected));
        }
        QCOMPARE(counts.size(), 4);
        // One signal per insertion here too, since all four added rows have the type "bot" and
        // belong in this tab.
        QCOMPARE(aiCounts.size(), 4);
        QCOMPARE(shown(ai), expectedTab(model, ConversationFilterModel::RoleChat));

        // Two runs of rows and a lone one.
        const QStringList gone{"p1", "p2", "n2", "c", "d", "n3"};
        // The list is now p1 p2 n2 p3 n4 a b c d n1 e f n3. The removal takes out the first three,
        // then c and d, then n3, yet countChanged comes once for the whole call. The call after it
        // matches nothing and adds no signal, hence 5 in total.
        model.removeRowsWhere([&](const ConversationData &r) { return gone.contains(r.botID); });
        QCOMPARE(ids(model.rows()), (QStringList{"p3", "n4", "a", "b", "n1", "e", "f"}));
        model.removeRowsWhere([](const ConversationData &) { return false; });
        QCOMPARE(counts.size(), 5);
        QCOMPARE(shown(ai), expectedTab(model, ConversationFilterModel::RoleChat));
        QCOMPARE(resets.size(), 0);

        // A row that joins a group comes into the friends tab, and leaves it again.
        ConversationFilterModel people(ConversationFilterModel::FriendChat, &model);
        QAbstractItemModelTester checkPeople(&people, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shown(people), QStringList{"f"});
        // Index 2 is row a. The second update below uses the same index, which works only while a
        // group does not affect the row's rank.
        ConversationData grouped = model.rows().at(2);
        grouped.groupID = QStringLiteral("g1");
        model.updateRow(2, grouped, ConversationRules::rowBefore);
        QCOMPARE(shown(people), (QStringList{"a", "f"}));
        grouped.groupID.clear();
        model.updateRow(2, grouped, ConversationRules::rowBefore);
        QCOMPARE(shown(people), QStringList{"f"});
        // A reset of the list rebuilds both tabs.
        model.setRows(fixture());
        QCOMPARE(shown(people), expectedTab(model, ConversationFilterModel::FriendChat));
        QCOMPARE(shown(ai), expectedTab(model, ConversationFilterModel::RoleChat));
    }

    // A reload that brings back mostly the same rows reaches the views as a few removals,
    // inserts, moves and changed rows, and the tabs follow; a reorder past a few dozen steps,
    // a repeated row or an empty side resets instead.
    void reloadAsSmallChanges()
    {
        const QList<ConversationData> start = fixture(); // p1 p2 p3 a b c d e f
        auto changedText = [](ConversationData r) {
            r.lastMsg = QStringLiteral("changed");
            return r;
        };
        // Builds a reload from IDs in the given order: known IDs bring back the starting row
        // unchanged, unknown ones such as n1 become new rows with time 5.
        auto pick = [&](const QStringList &order) {
            QList<ConversationData> out;
            for (const QString &id : order) {
                const auto found = std::find_if(start.cbegin(), start.cend(), [&](const ConversationData &r) { return r.botID == id; });
                out.append(found != start.cend() ? *found : row(id, 5));
            }
            return out;
        };
        QList<ConversationData> oneChanged = start;
        oneChanged[4] = changedText(oneChanged[4]);
        QList<ConversationData> sameIdOtherKind = start;
        sameIdOtherKind[3].type = QStringLiteral("scene");
        // Ends up with the 60-row list at index 2 and the 61-row list at index 3, which the cases
        // below pick by position.
        QList<QList<ConversationData>> sizes{{}, {row("x", 1)}};
        for (int n : {60, 61}) {
            QList<ConversationData> many;
            for (int i = 0; i < n; ++i)
                many.append(row(QString::number(i), i));
            sizes.append(many);
        }
        QList<ConversationData> reversedMany = sizes.last();
        std::reverse(reversedMany.begin(), reversedMany.end());

        struct Case {
            const char *name;
            QList<ConversationData> before;
            QList<ConversationData> after;
            bool reset;
        };
        // Reversing nine rows takes at least eight moves and must not reset; reversing 61 takes at
        // least 60 and must. In the repeated-row case without a reset, the reload begins with p1
        // and p2 just as the old list does.
        const QList<Case> cases{
            {"same rows", start, start, false},
            {"one row's text", start, oneChanged, false},
            {"bottom row to the top", start, pick({"f", "p1", "p2", "p3", "a", "b", "c", "d", "e"}), false},
            {"top row to the bottom", start, pick({"p2", "p3", "a", "b", "c", "d", "e", "f", "p1"}), false},
            {"two swapped far apart", start, pick({"p1", "e", "p3", "a", "b", "c", "d", "p2", "f"}), false},
            {"rows gone and new ones", start, pick({"n1", "p1", "a", "n2", "c", "f", "n3"}), false},
            {"reversed", start, pick({"f", "e", "d", "c", "b", "a", "p3", "p2", "p1"}), false},
            {"same ID, other kind", start, sameIdOtherKind, false},
            {"a row twice", start, pick({"a", "p2", "p2", "p1"}), true},
            {"a row twice, once in place", start, pick({"p1", "p2", "p2", "a"}), false},
            {"to nothing", start, {}, true},
            {"from nothing", {}, start, true},
            {"sixty rows reversed", sizes.at(3), reversedMany, true},
            {"sixty rows, one more", sizes.at(2), sizes.at(3), false},
        };
        for (const Case &c : cases) {
            WatchedList list(c.before);
            ConversationListModel &model = list.model;
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
            QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
            QSignalSpy counts(&model, &ConversationListModel::countChanged);

            model.setRows(c.after);
            // Full rows are compared, not just IDs, and in the order given: setRows does not sort.
            QVERIFY2(model.rows() == c.after, c.name);
            QVERIFY2(resets.size() == (c.reset ? 1 : 0), c.name);
            // One signal per reload, not per step: "rows gone and new ones" goes from nine rows to
            // seven through several removals and inserts but counts once. A reset that keeps the
            // size sends none.
            QCOMPARE(counts.size(), c.before.size() == c.after.size() ? 0 : 1);
            QVERIFY2(list.tabsFollow(), c.name);
            // These extra checks find their case by its name, so renaming a case in the table
            // silently drops its check.
            if (QByteArray(c.name) == "same rows")
                QCOMPARE(changes.size() + moves.size(), 0);
            if (QByteArray(c.name) == "one row's text")
                QVERIFY(changes.size() == 1 && moves.isEmpty());
            // Moving p1 past the other eight rows must be one move, not eight moves of the rows
            // below it.
            if (QByteArray(c.name) == "top row to the bottom")
                QCOMPARE(moves.size(), 1);
        }

        // Random reloads: a shuffled part of the rows, some changed, some new.
        QRandomGenerator random(20261218);
        // The generator has a fixed seed, so a failing round comes back on the next run. Only the
        // final rows and tabs are checked here, not whether the model reset.
        for (int round = 0; round < 300; ++round) {
            QList<ConversationData> before;
            for (int i = 0; i < 30; ++i)
                before.append(row(QString::number(i), i, false, i % 3 ? QStringLiteral("bot") : QStringLiteral("user")));
            QList<ConversationData> after;
            // Drops about one row in ten and changes the text of about one in four of those kept.
            for (const ConversationData &r : before)
                if (random.bounded(10) > 0)
                    after.append(random.bounded(4) ? r : changedText(r));
            for (int swaps = random.bounded(6); swaps > 0; --swaps)
                after.swapItemsAt(random.bounded(int(after.size())), random.bounded(int(after.size())));
            // Adds up to three rows with distinct IDs, anywhere including the end. They have the
            // type "user", as every third old row does, so the friends tab changes as well.
            for (int added = random.bounded(4); added > 0; --added)
                after.insert(random.bounded(int(after.size()) + 1), row(QStringLiteral("n%1").arg(added), 3, false, QStringLiteral("user")));
            WatchedList list(before);
            list.model.setRows(after);
            QVERIFY2(list.model.rows() == after && list.tabsFollow(), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its generated code compiled along with it.
QTEST_MAIN(TestConversationModel)
#include "tst_conversation_model.moc"
