/*
 * Checks how bot cards and storyline records are read from JSON and written back in their debug
 * form. The card rows vary only the "info" member, which card() wraps into a whole answer before
 * converting it. The other slots cover the shape of the answer around the card, the defaults of
 * missing members and the exact text of the debug output. Comparing JSON as text makes member
 * order and the difference between 5 and "5" count.
 */
#include <QtTest>

#include "tst_bot_records.h"

#include "models/bot_records.h"
#include "record_test_util.h"
#include "support/test_support.h"

namespace {
// Lets QCOMPARE work on text, so a failure prints both JSON forms.
QString text(const TNJson &j)
{
    return TNJsonUtil::toText(j);
}
} // namespace

void TestBotRecords::initTestCase() { TestSupport::initialise(); }

// Each row must fill the columns in the order they are added, and QFETCH finds them by name and
// type. In rows with ok false the last two values are placeholders, as card() returns before using
// them.
void TestBotRecords::card_data()
{
    QTest::addColumn<QByteArray>("info");    // the "info" member
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("tags");       // JSON text of the kept tags
    QTest::addColumn<qint64>("isAll");
    QTest::newRow("tag list") << QByteArray(R"({"Bot_ID":"10001","Name":"A","Tag":["x","y"],"isAll":1,"AI_Book":[{"k":"v"}]})")
                              << true << R"(["x","y"])" << qint64(1);
    // The list may arrive as JSON text; it is parsed and gives the same tags as a real list.
    QTest::newRow("tag text holding the list") << QByteArray(R"({"Tag":"[\"x\",\"y\"]"})") << true << R"(["x","y"])" << qint64(0);
    QTest::newRow("empty tag text") << QByteArray(R"({"Tag":""})") << true << "[]" << qint64(0);
    // Text that does not parse fails the whole card, unlike the empty text above, which gives an
    // empty list.
    QTest::newRow("tag text not JSON") << QByteArray(R"({"Tag":"x,y"})") << false << "" << qint64(0);
    QTest::newRow("isAll text fails") << QByteArray(R"({"isAll":"1"})") << false << "" << qint64(0);
    // Null counts as 0, where the text "1" fails. This row has no "Tag" either, and a missing tag
    // stays null instead of becoming an empty list.
    QTest::newRow("isAll null") << QByteArray(R"({"isAll":null})") << true << "null" << qint64(0);
    QTest::newRow("name number fails") << QByteArray(R"({"Name":5})") << false << "" << qint64(0);
    QTest::newRow("Public number fails") << QByteArray(R"({"Public":1})") << false << "" << qint64(0);
}

void TestBotRecords::card()
{
    QFETCH(QByteArray, info);
    QFETCH(bool, ok);
    QFETCH(QString, tags);
    QFETCH(qint64, isAll);
    // The temporary QByteArray lives until the end of this statement, so the pointer stays valid
    // while fixture() parses it.
    const auto m = TNBotDEtailTotalModel::fromJson(fixture(("{\"code\":200,\"info\":" + info + "}").constData()));
    QCOMPARE(bool(m), ok);
    // A row that must fail has no record to look into.
    if (!ok)
        return;
    QVERIFY(m->info);
    QCOMPARE(text(TNJsonUtil::fromVariant(m->info->tag)), tags);
    QCOMPARE(m->info->isAll, isAll);
}

void TestBotRecords::cardShapes()
{
    // "info" that is no object gives no card; a missing code fails.
    QVERIFY(!TNBotDEtailTotalModel::fromJson(fixture(R"({"code":200,"info":[]})"))->info);
    QVERIFY(!TNBotDEtailTotalModel::fromJson(fixture(R"({"code":200})"))->info);
    // The missing code fails the answer even though its "info" is a usable object.
    QVERIFY(!TNBotDEtailTotalModel::fromJson(fixture(R"({"info":{}})")));
    const auto m = TNBotDEtailTotalModel::fromJson(fixture(R"({"code":200,"info":{"Bot_ID":"10001","Public":"1","Tag":["a"]}})"));
    QVERIFY(m->info->isPublished());
    const QString debug = text(m->info->toJson());
    // The ID is written twice, under "botID" and "Bot_ID", and an author that was not given is
    // written as null.
    QVERIFY(debug.startsWith(R"({"botID":"10001","Bot_ID":"10001","Author_ID":null)"));
    // The tag list goes out as JSON text inside the JSON, hence the escaped quotes.
    QVERIFY(debug.contains(R"("Tag":"[\"a\"]")"));
    QVERIFY(debug.endsWith(R"("AI_Book":null,"isAll":0})"));
}

void TestBotRecords::storylineRecord()
{
    const auto m = StorylineDetailInfoModel::fromJson(fixture(
        R"({"Bot_ID":"10025","indexID":2,"Author_ID":10001,"Category":"12","Tag":["sea"],"Name":"Dawn",)"
        R"("Public":"1","Language":"en","Date_Create":"2026-01-01 00:00:00","Date_Publish":"2026-01-02 00:00:00",)"
        R"("AI_Info":{"AI_name":"Mira","AI_All":"free text","isAll":1,"AI_book":"[]"}})"));
    QVERIFY(m);
    // The author is a number in the fixture and is kept as text.
    QCOMPARE(m->authorID, QString("10001"));
    QCOMPARE(m->category, QString("12"));
    QCOMPARE(m->tag.toList(), QVariantList({"sea"}));
    QCOMPARE(m->public_, QString("1"));
    QCOMPARE(m->language, QString("en"));
    QCOMPARE(m->dateCreate, QString("2026-01-01 00:00:00"));
    QCOMPARE(m->datePublish, QString("2026-01-02 00:00:00"));
    // Missing members take their defaults; a null tag reads as "".
    const auto bare = StorylineDetailInfoModel::fromJson(fixture(R"({"Tag":null})"));
    QCOMPARE(bare->category, QString(""));
    QCOMPARE(bare->tag.toString(), QString(""));
    QCOMPARE(bare->public_, QString(""));
    // The author is the exception: it stays null, so "not given" can be told from an empty value.
    QVERIFY(bare->authorID.isNull());
    // The debug forms: the profile's free text goes out under "AI_all".
    const QString debug = text(m->toJson());
    // "indexID" was the number 2 and goes out as text. "Gender" and "Order" are not in the
    // fixture, so "2" and "1" are their defaults. The tag is a real list here, not text as in the
    // card.
    QVERIFY(debug.startsWith(R"({"Bot_ID":"10025","indexID":"2","Author_ID":"10001","Gender":"2","Order":"1","Category":"12","Tag":["sea"])"));
    QVERIFY(debug.contains(R"("AI_all":"free text")"));
    // contains() is case-sensitive by default, so this really tells "AI_All" from "AI_all".
    QVERIFY(!debug.contains(R"("AI_All")"));
    QVERIFY(debug.endsWith(R"("Date_Publish":"2026-01-02 00:00:00","Botlist":[]})"));
}

QTEST_MAIN(TestBotRecords)
