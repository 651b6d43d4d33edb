#include <QtTest>

#include "tst_bot_records.h"

#include "models/bot_records.h"
#include "record_test_util.h"
#include "support/test_support.h"

namespace {
QString text(const TNJson &j)
{
    return TNJsonUtil::toText(j);
}
} // namespace

void TestBotRecords::initTestCase() { TestSupport::initialise(); }

void TestBotRecords::card_data()
{
    QTest::addColumn<QByteArray>("info");    // the "info" member
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("tags");       // JSON text of the kept tags
    QTest::addColumn<qint64>("isAll");
    QTest::newRow("tag list") << QByteArray(R"({"Bot_ID":"10001","Name":"A","Tag":["x","y"],"isAll":1,"AI_Book":[{"k":"v"}]})")
                              << true << R"(["x","y"])" << qint64(1);
    QTest::newRow("tag text holding the list") << QByteArray(R"({"Tag":"[\"x\",\"y\"]"})") << true << R"(["x","y"])" << qint64(0);
    QTest::newRow("empty tag text") << QByteArray(R"({"Tag":""})") << true << "[]" << qint64(0);
    QTest::newRow("tag text not JSON") << QByteArray(R"({"Tag":"x,y"})") << false << "" << qint64(0);
    QTest::newRow("isAll text fails") << QByteArray(R"({"isAll":"1"})") << false << "" << qint64(0);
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
    const auto m = TNBotDEtailTotalModel::fromJson(fixture(("{\"code\":200,\"info\":" + info + "}").constData()));
    QCOMPARE(bool(m), ok);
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
    QVERIFY(!TNBotDEtailTotalModel::fromJson(fixture(R"({"info":{}})")));
    const auto m = TNBotDEtailTotalModel::fromJson(fixture(R"({"code":200,"info":{"Bot_ID":"10001","Public":"1","Tag":["a"]}})"));
    QVERIFY(m->info->isPublished());
    const QString debug = text(m->info->toJson());
    QVERIFY(debug.startsWith(R"({"botID":"10001","Bot_ID":"10001","Author_ID":null)"));
    QVERIFY(debug.contains(R"("Tag":"[\"a\"]")"));
    QVERIFY(debug.endsWith(R"("AI_Book":null,"isAll":0})"));
}

void TestBotRecords::storyline_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("expected"); // toJson of the storyline, or empty on failure
    const QByteArray defaults = R"({"Bot_ID":null,"indexID":null,"Author_ID":null,"Gender":"2","Order":"1","Category":"","Tag":"","Name":null,"Desc":null,"Avator":null,"Bg":"","Sort":"","AI_Info":null,"Public":"","Language":null,"Date_Create":null,"Date_Publish":null,"Botlist":[]})";
    QTest::newRow("info an array gives defaults") << QByteArray(R"({"code":200,"info":[]})") << defaults;
    QTest::newRow("info missing gives defaults") << QByteArray(R"({"code":200})") << defaults;
    QTest::newRow("AI_Info empty text") << QByteArray(R"({"code":200,"info":{"AI_Info":""}})") << defaults;
    QTest::newRow("AI_Info zero fails") << QByteArray(R"({"code":200,"info":{"AI_Info":0}})") << QByteArray();
    QTest::newRow("Botlist and index number")
        << QByteArray(R"({"code":200,"info":{"indexID":3,"Botlist":"[\"11\",12]","Tag":["t"],"Order":"4"}})")
        << QByteArray(R"({"Bot_ID":null,"indexID":3,"Author_ID":null,"Gender":"2","Order":"4","Category":"","Tag":["t"],"Name":null,"Desc":null,"Avator":null,"Bg":"","Sort":"","AI_Info":null,"Public":"","Language":null,"Date_Create":null,"Date_Publish":null,"Botlist":["11",12]})");
    QTest::newRow("index text kept") << QByteArray(R"({"code":200,"info":{"indexID":"3"}})")
                                     << QByteArray(R"({"Bot_ID":null,"indexID":"3","Author_ID":null,"Gender":"2","Order":"1","Category":"","Tag":"","Name":null,"Desc":null,"Avator":null,"Bg":"","Sort":"","AI_Info":null,"Public":"","Language":null,"Date_Create":null,"Date_Publish":null,"Botlist":[]})");
    QTest::newRow("Botlist empty text fails") << QByteArray(R"({"code":200,"info":{"Botlist":""}})") << QByteArray();
    QTest::newRow("Botlist an array fails") << QByteArray(R"({"code":200,"info":{"Botlist":[1]}})") << QByteArray();
    QTest::newRow("Botlist text of an object fails") << QByteArray(R"({"code":200,"info":{"Botlist":"{}"}})") << QByteArray();
    QTest::newRow("Order number fails") << QByteArray(R"({"code":200,"info":{"Order":2}})") << QByteArray();
    QTest::newRow("code missing fails") << QByteArray(R"({"info":{}})") << QByteArray();
}

void TestBotRecords::storyline()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, expected);
    const auto m = TNStoryLineTotalModel::fromJson(fixture(answer.constData()));
    QCOMPARE(bool(m), !expected.isEmpty());
    if (m)
        QCOMPARE(text(m->info.toJson()), QString::fromUtf8(expected));
}

void TestBotRecords::aiProfile()
{
    const auto m = StorylineDetailInfoModel::fromJson(fixture(R"({"AI_Info":{"AI_age":"20","AI_homeState":"A","AI_relation":"B","AI_All":"free","isAll":1,"AI_book":[{"k":"v"}],"AI_style":"","AI_personality":"calm","AI_goes":"north"}})"));
    QVERIFY(m && m->aiInfo);
    const StorylineAIInfo &ai = *m->aiInfo;
    QCOMPARE(ai.relationships(), QStringLiteral("A"));
    QCOMPARE(ai.storyStyle(), QStringLiteral("calm"));
    QCOMPARE(ai.storyGoes(), QStringLiteral("north"));
    QCOMPARE(ai.isAll, qint64(1));
    const QString debug = text(ai.toJson());
    QVERIFY(debug.startsWith(R"({"AI_age":"20","AI_job":null)"));
    QVERIFY(debug.contains(R"("AI_all":"free")")); // written under the lower-case key
    QVERIFY(debug.endsWith(R"("isAll":1,"AI_book":[{"k":"v"}]})"));

    const auto older = StorylineAIInfo::fromJson(fixture(R"({"AI_homeState":"","AI_relation":"B"})"));
    QCOMPARE(older->relationships(), QStringLiteral("B"));
    QVERIFY(!StorylineAIInfo::fromJson(fixture(R"({"AI_age":20})")));
    QVERIFY(!StorylineAIInfo::fromJson(fixture(R"({"isAll":"1"})")));
}

void TestBotRecords::storylineList()
{
    const auto d = TNBotStoryLineItemData::fromJson(fixture(R"({"code":200,"list":[
        {"Bot_ID":"1","Name":"a","Desc":"","Bg":"","Sort":"","Index":"1","Order":2},
        {"Bot_ID":"1","Name":"b","Desc":"","Bg":"","Sort":"","Index":"0","Order":"2"},
        {"Multi_ID":"55","Name":"c","Desc":"","Bg":"","Sort":"","Index":"0","Order":1,"Date_Active":"2025-01-01 10:00:00"},
        {"Bot_ID":"1","Name":"d","Desc":"","Bg":"","Sort":"","Index":"2","Order":"x"}]})"));
    QVERIFY(d);
    QCOMPARE(d->list.at(2).id, QStringLiteral("55"));
    QList<BotData> list = d->list;
    tnSortStorylines(list);
    QStringList names;
    for (const BotData &b : list)
        names << b.name;
    // Highest order first, then lowest index; an order that is no number counts as 0.
    QCOMPARE(names, QStringList({"b", "a", "c", "d"}));

    for (const char *bad : {
             R"({"code":200,"list":[{"Name":"a","Desc":"","Bg":"","Sort":"","Index":"1"}]})",
             R"({"code":200,"list":[{"Bot_ID":"1","Name":"a","Desc":"","Bg":"","Sort":"","Index":1}]})",
             R"({"code":200,"list":[{"Bot_ID":1,"Name":"a","Desc":"","Bg":"","Sort":"","Index":"1"}]})",
             R"({"code":200,"list":[5]})", R"({"code":200})", R"({"list":[]})"})
        QVERIFY2(!TNBotStoryLineItemData::fromJson(fixture(bad)), bad);
}

QTEST_MAIN(TestBotRecords)
