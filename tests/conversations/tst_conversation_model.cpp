#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

#include "features/conversations/chat_list/conversation_rules.h"
#include "features/conversations/data/conversation_model.h"
#include "support/test_support.h"

namespace {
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
    QList<ConversationData> rows{row("p1", 50, true), row("p2", 50, true), row("p3", 10, true), row("a", 90),
                                 row("b", 70),        row("c", 70),        row("d", 70),        row("e", 30),
                                 row("f", 10, false, QStringLiteral("user"))};
    ConversationRules::sortRows(rows);
    return rows;
}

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
    QStringList out;
    for (int i = 0; i < tab.rowCount(); ++i)
        out.append(tab.data(tab.index(i), ConversationListModel::BotIDRole).toString());
    return out;
}
QStringList expectedTab(const ConversationListModel &model, ConversationFilterModel::Tab tab)
{
    QStringList out;
    for (const auto &r : model.rows())
        if (ConversationFilterModel::accepts(tab, r))
            out.append(r.botID);
    return out;
}
}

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
        const qint64 times[] = {0, 10, 30, 50, 70, 90, 100};
        for (int index = 0; index < start.size(); ++index) {
            for (const qint64 time : times) {
                for (const bool pinned : {false, true}) {
                    ConversationListModel model;
                    model.setRows(start);
                    ConversationFilterModel people(ConversationFilterModel::FriendChat, &model);
                    ConversationFilterModel ai(ConversationFilterModel::RoleChat, &model);
                    QAbstractItemModelTester checkModel(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
                    QAbstractItemModelTester checkPeople(&people, QAbstractItemModelTester::FailureReportingMode::QtTest);
                    QAbstractItemModelTester checkAi(&ai, QAbstractItemModelTester::FailureReportingMode::QtTest);
                    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
                    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
                    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
                    QSignalSpy tabResets(&people, &QAbstractItemModel::modelReset);
                    QSignalSpy tabLayouts(&people, &QAbstractItemModel::layoutChanged);
                    QSignalSpy aiResets(&ai, &QAbstractItemModel::modelReset);
                    QSignalSpy aiLayouts(&ai, &QAbstractItemModel::layoutChanged);

                    ConversationData changed = start.at(index);
                    changed.lastMsg = QStringLiteral("new");
                    changed.lastMsgTime = time;
                    changed.isPinned = pinned;
                    QList<ConversationData> expected = start;
                    expected[index] = changed;
                    ConversationRules::sortRows(expected);

                    const int to = model.updateRow(index, changed, ConversationRules::rowBefore);
                    const QString at = QStringLiteral("row %1 to time %2 pinned %3").arg(index).arg(time).arg(pinned);
                    QVERIFY2(ids(model.rows()) == ids(expected), qPrintable(at));
                    QCOMPARE(model.rows().at(to), changed);
                    QCOMPARE(resets.size(), 0);
                    QCOMPARE(changes.size(), 1);
                    QCOMPARE(moves.size(), to == index ? 0 : 1);
                    QCOMPARE(model.data(model.index(to), ConversationListModel::LastMsgRole).toString(), QStringLiteral("new"));
                    QCOMPARE(shown(people), expectedTab(model, ConversationFilterModel::FriendChat));
                    QCOMPARE(shown(ai), expectedTab(model, ConversationFilterModel::RoleChat));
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
            QList<ConversationData> expected = model.rows();
            expected.append(added);
            ConversationRules::sortRows(expected);
            model.insertSorted(added, ConversationRules::rowBefore);
            QCOMPARE(ids(model.rows()), ids(expected));
        }
        QCOMPARE(counts.size(), 4);
        QCOMPARE(aiCounts.size(), 4);
        QCOMPARE(shown(ai), expectedTab(model, ConversationFilterModel::RoleChat));

        // Two runs of rows and a lone one.
        const QStringList gone{"p1", "p2", "n2", "c", "d", "n3"};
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
};

QTEST_MAIN(TestConversationModel)
#include "tst_conversation_model.moc"
