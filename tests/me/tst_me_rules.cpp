// The rules of the me area as case tables: the points history by day, level blocks, the
// exchange amount and records, the experience list, privileges and the blocked-author sets.
#include <QDateTime>
#include <QtTest>

#include "features/me/common/me_records.h"
#include "features/me/common/me_rules.h"
#include "features/me/level_privilege/tn_level_privilege_controller.h"
#include "support/test_support.h"

using namespace MeRules;

namespace {
// Seconds since the epoch for a moment in December 2026, built in the machine's local zone. The
// grouping is expected by local day, so the cases hold whatever zone the tests run in.
qint64 at(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second)).toSecsSinceEpoch();
}
// Usage is a QVariant because the cases need it both as a number and as text. The default title
// keeps rows short where only the sums matter.
QVariantMap rec(qint64 date, const QVariant &usage, const QString &title = QStringLiteral("t"))
{
    return {{"date", date}, {"usage", usage}, {"title", title}};
}
// Flattens the grouped days into one line so that a single comparison covers day order, sums, row
// order and signs. A day 2026-12-02 with usages 5 and 3 becomes "02=+8[C+5,B+3]". The plus signs
// come from the tested code, not from here, and an empty list gives an empty string.
QString shape(const QList<HistoryDay> &days)
{
    QStringList out;
    for (const HistoryDay &d : days) {
        QStringList rows;
        for (const HistoryRow &r : d.rows)
            rows << r.title + r.usage;
        out << d.day.right(2) + "=" + d.total + "[" + rows.join(',') + "]";
    }
    return out.join(' ');
}
}

// Each rule is called directly with literal input, without the service or a window. Where a slot
// has a partner ending in _data, Qt Test runs that first and then calls the slot once per row. The
// column names and types must match what QFETCH and QTEST ask for, so renaming a column means
// changing both slots.
class TestMeRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void groupsByDay_data()
    {
        QTest::addColumn<QVariantList>("records");
        QTest::addColumn<QString>("expected");
        // The list as the page holds it (the answer reversed: newest first).
        QTest::newRow("newest day first") << QVariantList{rec(at(2, 18), 5, "C"), rec(at(2, 9), 3, "B"), rec(at(1, 10), 1, "A")}
                                          << "02=+8[C+5,B+3] 01=+1[A+1]";
        // Day 3 comes back after day 2 but joins its first group: 50 - 80 = -30. The group keeps
        // the place of its first record.
        QTest::newRow("a day split by another stays one group")
            << QVariantList{rec(at(3, 9), 50, "x"), rec(at(2, 9), 1, "y"), rec(at(3, 8), -80, "z")} << "03=-30[x+50,z-80] 02=+1[y+1]";
        // The rows stay in list order, here 09:00 before 10:00, and are not sorted again by time.
        QTest::newRow("sum zero is bare") << QVariantList{rec(at(4, 9), 50), rec(at(4, 10), -50)} << "04=0[t+50,t-50]";
        // The text "20" adds up like the number 20, and a usage of 0 is written without a sign.
        QTest::newRow("usage as text") << QVariantList{rec(at(5, 9), "20"), rec(at(5, 10), 0)} << "05=+20[t+20,t0]";
        // The unreadable record still shows as a row, "t0"; only its share of the sum is 0, which
        // leaves -3.
        QTest::newRow("unreadable usage counts 0") << QVariantList{rec(at(6, 9), "abc"), rec(at(6, 9), "-3")} << "06=-3[t0,t-3]";
        // One second after 23:59:59 on the 7th is midnight of the 8th. The input is oldest first
        // here and so is the result, so groups follow the order of the list and not the date.
        QTest::newRow("midnight splits local days")
            << QVariantList{rec(at(7, 23, 59, 59), 1), rec(at(7, 23, 59, 59) + 1, 2)} << "07=+1[t+1] 08=+2[t+2]";
        // Without a day the second record has no group to go to, and its 4 is missing from the
        // sum: +1, not +5.
        QTest::newRow("date as text; unreadable date left out")
            << QVariantList{QVariant(QVariantMap{{"date", QString::number(at(9, 9))}, {"usage", 1}, {"title", "t"}}), QVariant(QVariantMap{{"date", "x"}, {"usage", 4}})}
            << "09=+1[t+1]";
        QTest::newRow("empty") << QVariantList{} << "";
    }
    void groupsByDay()
    {
        QFETCH(QVariantList, records);
        QFETCH(QString, expected);
        QCOMPARE(shape(groupByDay(records)), expected);
    }

    void timesAreLocalClock()
    {
        QCOMPARE(timeOfDay(at(2, 7, 5, 9)), QString("07:05:09"));
        // The key also accepts the seconds as text, and its last two digits are the day that
        // shape() prints.
        QCOMPARE(dayKey(QString::number(at(2, 7))), QString("2026-12-02"));
        QCOMPARE(formatUsage(QVariant(1)), QString("+1"));
        QCOMPARE(formatUsage(QVariant(-30)), QString("-30"));
    }

    // The cases sit on both sides of the steps: 999 is still level 1 and 1000 is already level 2.
    // The experience is wrapped in qint64() because Qt Test checks the type of a cell against its
    // column when the row is added.
    void levelBlocks_data()
    {
        QTest::addColumn<qint64>("exp");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("needed");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<double>("progress");
        QTest::newRow("none") << qint64(0) << 1 << "2" << "1000" << "1000" << 0.0;
        QTest::newRow("999") << qint64(999) << 1 << "2" << "1" << "1000" << 0.999;
        // Progress is measured from zero to the next threshold, not from the start of the level:
        // 1000 of 3000 gives a third, although level 2 has only just begun. What is still needed
        // is 3000 - 1000 = 2000.
        QTest::newRow("1000") << qint64(1000) << 2 << "3" << "2000" << "3000" << 1000.0 / 3000;
        QTest::newRow("2500") << qint64(2500) << 2 << "3" << "500" << "3000" << 2500.0 / 3000;
        QTest::newRow("3000") << qint64(3000) << 3 << "4" << "5000" << "8000" << 3000.0 / 8000;
        QTest::newRow("4999999") << qint64(4999999) << 9 << "10" << "1" << "5000000" << 4999999.0 / 5000000;
        // The top level names no next level.
        QTest::newRow("top, threshold left") << qint64(6000000) << 10 << "--" << "994000000" << "1000000000" << 0.006;
        // On reaching the last threshold there is nothing left to count towards, so both numbers
        // turn into dashes and the bar is full.
        QTest::newRow("beyond the last threshold") << qint64(1000000000) << 10 << "--" << "--" << "--" << 1.0;
    }
    void levelBlocks()
    {
        QFETCH(qint64, exp);
        const LevelBlock b = levelBlock(exp);
        QTEST(b.level, "level");
        QTEST(b.nextLevel, "next");
        QTEST(b.stillNeeded, "needed");
        QTEST(b.threshold, "threshold");
        QFETCH(double, progress);
        // Compared with a small absolute tolerance, since fractions such as 1000/3000 have no
        // exact double.
        QVERIFY(qAbs(b.progress - progress) < 1e-9);
    }

    void balancesNeverBelowZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "5000" << "5000";
        QTest::newRow("negative") << "-20" << "0";
        QTest::newRow("absent") << QString() << "0";
        // The text must be a number as a whole; the leading 12 is not taken from it.
        QTest::newRow("not a number") << "12a" << "0";
    }
    void balancesNeverBelowZero()
    {
        QFETCH(QString, text);
        QTEST(balanceText(text), "shown");
    }

    // "typed" is the whole new content of the field, not a single key, and "before" is the text to
    // fall back on when the new content has too many digits.
    void amountInput_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "" << "200" << "200";
        QTest::newRow("letters dropped") << "20" << "2a0b0" << "200";
        QTest::newRow("ten digits fit") << "" << "1234567890" << "1234567890";
        // Fifteen digits are over the limit of ten, so the earlier "12" stays. Cutting to the
        // first ten would leave an amount the user never entered.
        QTest::newRow("too long a paste is refused, not cut") << "12" << "123456789012345" << "12";
        QTest::newRow("an eleventh digit is refused") << "1234567890" << "12345678901" << "1234567890";
        // The limit counts digits after the letters are dropped: 202 characters come in, two
        // digits remain, and they are accepted.
        QTest::newRow("paste of a long text") << "" << QString(200, 'x') + "12" << "12";
        // Input without digits clears the field; it does not bring back the earlier "5".
        QTest::newRow("no digits") << "5" << "abc" << "";
    }
    void amountInput()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QTEST(filterAmount(before, typed), "kept");
    }

    // "applied" says whether an exchange yields a new list at all. "readBack" and "count" are then
    // checked on that list, or on the untouched input after a refusal.
    void exchangeRecords_data()
    {
        QTest::addColumn<QList<BotRank>>("records");
        QTest::addColumn<QString>("bot");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<qint64>("readBack");
        QTest::addColumn<int>("count");
        QTest::newRow("existing record grows") << QList<BotRank>{{27, 800}} << "27" << "200" << true << qint64(1000) << 1;
        // Pages read the last record of a character, so that is the one that grows.
        QTest::newRow("the read record grows") << QList<BotRank>{{27, 5}, {25, 1}, {27, 800}} << "27" << "200" << true << qint64(1000) << 3;
        // Another character's record is left alone and a second one is added, hence the count of
        // 2.
        QTest::newRow("new record holds the amount") << QList<BotRank>{{25, 1}} << "27" << "200" << true << qint64(200) << 2;
        QTest::newRow("empty amount") << QList<BotRank>{{27, 800}} << "27" << "" << false << qint64(800) << 1;
        // The amount 5 is valid, so the refusal comes from the id alone. Reading back "x27" finds
        // no experience and gives 0.
        QTest::newRow("character id not a number") << QList<BotRank>{{27, 800}} << "x27" << "5" << false << qint64(0) << 1;
    }
    void exchangeRecords()
    {
        QFETCH(QList<BotRank>, records);
        QFETCH(QString, bot);
        QFETCH(QString, amount);
        QFETCH(bool, applied);
        const auto out = applyExchange(records, bot, amount);
        QCOMPARE(out.has_value(), applied);
        // A refused exchange returns no list, so the input stands in for it and the same two
        // checks serve both outcomes.
        const QList<BotRank> now = out.value_or(records);
        // Read through the lookup the pages use. With records 5, 1 and 800, adding 200 to the
        // first record of character 27 would still read 800 here and fail the row.
        QTEST(botExperience(now, bot), "readBack");
        QTEST(int(now.size()), "count");
    }

    void experienceListSortedStable()
    {
        QList<OfficialBot> bots;
        for (int id : {25, 26, 27, 28}) {
            OfficialBot b;
            b.Bot_ID = id;
            b.name = QString::number(id);
            bots << b;
        }
        // 26 has two records: the later counts; 25 and 28 tie and keep their order.
        const QList<ExpRow> rows = experienceRows(bots, {{26, 9000}, {27, 50}, {26, 10}, {25, 10}, {28, 10}});
        QStringList order;
        for (const ExpRow &r : rows)
            order << r.botId + ":" + QString::number(r.exp);
        // Using the first record of 26 would put it on top with 9000. With 10 it ties with its
        // neighbours, and the three keep the order in which the characters were given.
        QCOMPARE(order, (QStringList{"27:50", "25:10", "26:10", "28:10"}));
    }

    void privilegesGreyedByLevel_data()
    {
        QTest::addColumn<qint64>("exp");
        QTest::addColumn<QString>("greyed");
        // The steps match the level thresholds: 1000 experience frees the archive item, 3000 the
        // two publishing items.
        QTest::newRow("999") << qint64(999) << "archiveItem,publishCharacterItem,publishScenarioItem";
        QTest::newRow("1000") << qint64(1000) << "publishCharacterItem,publishScenarioItem";
        QTest::newRow("3000") << qint64(3000) << "";
    }
    void privilegesGreyedByLevel()
    {
        QFETCH(qint64, exp);
        QStringList greyed;
        // Each pair holds an item's name and whether it is greyed. The names are joined in the
        // order returned, so a changed order of the items fails the test too.
        for (const auto &p : TnLevelPrivilegeController::privileges(exp))
            if (p.second)
                greyed << p.first;
        QTEST(greyed.join(','), "greyed");
    }

    void blockedIdsCompareAsSets()
    {
        // An id may come as a number or as text, and the order does not count.
        QVERIFY(sameIds({10004, "10002"}, {"10002", "10004"}));
        // A repeated id counts once, so lists of different lengths can still be the same set.
        QVERIFY(sameIds({10004, "10004"}, {"10004"}));
        // Same length, other authors: not the same list.
        QVERIFY(!sameIds({10004}, {"10002"}));
        QVERIFY(sameIds({}, {}));
    }

    void answersOfOtherProfiles()
    {
        // The answer is keyed by user id, and the inner object has no ID of its own.
        const QJsonObject answer{{"list", QJsonObject{{"10002", QJsonObject{{"name", "Mira"}}}}}};
        QCOMPARE(MeRecords::otherProfile(answer, "10002")->name, QString("Mira"));
        // The id is filled in from the key that was asked for.
        QCOMPARE(MeRecords::otherProfile(answer, "10002")->ID, QString("10002"));
        QVERIFY(!MeRecords::otherProfile(answer, "10003"));
        // A list that is an array instead of an object gives no profile rather than an empty one.
        QVERIFY(!MeRecords::otherProfile(QJsonObject{{"list", QJsonArray{}}}, "10002"));
        const auto blocked = MeRecords::blockedAuthors(QJsonObject{{"list", QJsonObject{{"Author", QJsonArray{10004, "7"}}}}});
        QCOMPARE(blocked->size(), 2);
        // Without the Author entry there is no result at all, so a caller can tell this from a
        // list that was read.
        QVERIFY(!MeRecords::blockedAuthors(QJsonObject{{"list", QJsonObject{}}}));
        // Only public items, bad items skipped.
        const auto roles = MeRecords::publicCreations(
            QJsonObject{{"list", QJsonArray{QJsonObject{{"Bot_ID", "1"}, {"Public", "1"}}, QJsonObject{{"Bot_ID", "2"}, {"Public", "0"}}, 5}}}, false);
        QCOMPARE(roles->size(), 1);
        // One bad item is skipped, but a list that is not an array makes the whole answer
        // unusable.
        QVERIFY(!MeRecords::publicCreations(QJsonObject{{"list", "x"}}, false));
    }
};

// The .moc include has to follow, because a class with Q_OBJECT is declared in a .cpp file here.
QTEST_MAIN(TestMeRules)
#include "tst_me_rules.moc"
