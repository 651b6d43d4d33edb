#include <QtTest>

#include "tst_scene_records.h"

#include "models/scene_records.h"
#include "record_test_util.h"
#include "support/test_support.h"

void TestSceneRecords::initTestCase()
{
    TestSupport::initialise();
}

void TestSceneRecords::listing_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no list") << QByteArray(R"({"code":200})") << QByteArray(R"({"code":200,"list":[]})");
    QTest::newRow("null list") << QByteArray(R"({"code":200,"list":null})") << QByteArray(R"({"code":200,"list":[]})");
    QTest::newRow("defaults and order")
        << QByteArray(R"({"code":200,"list":[{"Multi_ID":"7","Author_ID":"10001","Public":"1"},{"Name":"R","Bot_ID":"10020","Avator":"a"}]})")
        << QByteArray(R"({"code":200,"list":[{"Multi_ID":"7","Name":"","Desc":"","Bg":"","Bot_ID":null,"Belong":null,"Avator":null,"Public":"1","Author_ID":"10001"},{"Multi_ID":"","Name":"R","Desc":"","Bg":"","Bot_ID":"10020","Belong":null,"Avator":"a","Public":null,"Author_ID":null}]})");
    QTest::newRow("name number fails") << QByteArray(R"({"code":200,"list":[{"Name":5}]})") << QByteArray();
    QTest::newRow("element not object fails") << QByteArray(R"({"code":200,"list":["x"]})") << QByteArray();
    QTest::newRow("code missing fails") << QByteArray(R"({"list":[]})") << QByteArray();
}

void TestSceneRecords::listing()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    checkConversion<TNSceneListData>(input, expected);
    if (const auto d = TNSceneListData::fromJson(fixture(input.constData())); d && d->list.size() == 2) {
        QVERIFY(d->list.at(0).isPublished());
        QVERIFY(!d->list.at(1).isPublished()); // a missing "Public" is not published
    }
}

void TestSceneRecords::card_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("fields"); // Multi_ID|Author_ID|Category_1|Category_2|Name|Desc|Bg
    QTest::addColumn<QString>("tags");
    QTest::newRow("text forms") << QByteArray(R"({"Multi_ID":7,"Author_ID":"1","Category_1":3,"Category_2":"2","Name":"N","Desc":"D","Tag":"[\"a\",\"b\"]"})")
                                << "7|1|3|2|N|D|null" << R"(["a","b"])";
    QTest::newRow("missing keys read null") << QByteArray(R"({"Tag":["a"]})") << "null|null|null|null|null|null|null"
                                            << R"(["a"])";
    QTest::newRow("tag text not JSON fails") << QByteArray(R"({"Tag":"a b"})") << "" << "";
}

void TestSceneRecords::card()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, fields);
    QFETCH(QString, tags);
    const auto d = SceneDetailInfo::fromJson(fixture(("{\"code\":200,\"info\":" + info + "}").constData()));
    QCOMPARE(bool(d), !fields.isEmpty());
    if (!d)
        return;
    const SceneInfo &s = d->info;
    QCOMPARE(QStringList({s.multiID, s.authorID, s.category1, s.category2, s.name, s.desc, s.bg}).join('|'), fields);
    QCOMPARE(TNJsonUtil::toText(TNJsonUtil::fromVariant(s.tag)), tags);
    // "info" is required here.
    QVERIFY(!SceneDetailInfo::fromJson(fixture(R"({"code":200})")));
    QVERIFY(!SceneDetailInfo::fromJson(fixture(R"({"code":200,"info":[]})")));
}

void TestSceneRecords::storyline_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("hasProfile");
    QTest::addColumn<QString>("roles");
    const QByteArray profile = R"({"AI_goes":"g","AI_style":"s","AI_startUp":"u","AI_backStory":"b","AI_worldview":"w"})";
    QTest::newRow("full") << QByteArray(R"({"code":200,"info":{"Multi_ID":"7","Botlist":"[\"11\",\"12\"]","Name":"S","Order":"2","AI_Info":)" + profile + "}}")
                          << true << true << "11,12";
    QTest::newRow("profile empty text") << QByteArray(R"({"code":200,"info":{"AI_Info":""}})") << true << false << "";
    QTest::newRow("info an array") << QByteArray(R"({"code":200,"info":[]})") << true << false << "";
    QTest::newRow("profile lacks AI_goes")
        << QByteArray(R"({"code":200,"info":{"AI_Info":{"AI_style":"s","AI_startUp":"u","AI_backStory":"b","AI_worldview":"w"}}})")
        << false << false << "";
    QTest::newRow("Order a number fails") << QByteArray(R"({"code":200,"info":{"Order":2}})") << false << false << "";
    QTest::newRow("Order null is fine") << QByteArray(R"({"code":200,"info":{"Order":null,"Tag":5}})") << true << false << "";
    QTest::newRow("Botlist not JSON gives no roles") << QByteArray(R"({"code":200,"info":{"Botlist":"x"}})") << true << false << "";
}

void TestSceneRecords::storyline()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(bool, hasProfile);
    QFETCH(QString, roles);
    const auto d = SceneStorylineInfo::fromJson(fixture(answer.constData()));
    QCOMPARE(bool(d), ok);
    if (!d)
        return;
    QCOMPARE(bool(d->info.aiInfo), hasProfile);
    QStringList ids;
    for (const QVariant &v : d->info.roleIds())
        ids << v.toString();
    QCOMPARE(ids.join(','), roles);
    if (hasProfile)
        QCOMPARE(d->info.aiInfo->aiWorldview, QStringLiteral("w"));
}

void TestSceneRecords::storyList()
{
    auto d = SceneDetailStoryList::fromJson(fixture(R"({"list":[
        {"Multi_ID":7,"Index":2,"Name":"a","Order":"1"},
        {"Multi_ID":"7","Index":"1","Name":"b","Order":3,"Sort":"part"},
        {"Index":"0","Name":"c","Order":"bad"},
        {"Index":"1","Name":"d","Order":"1","Author_ID":5}]})"));
    QVERIFY(d);
    QCOMPARE(d->list.at(0).index, QStringLiteral("2"));
    QCOMPARE(d->list.at(0).sort, QStringLiteral(""));
    QCOMPARE(d->list.at(0).multiID, QStringLiteral("7"));
    d->sort();
    QStringList names;
    for (const SceneStoryItem &s : d->list)
        names << s.name;
    QCOMPARE(names, QStringList({"b", "d", "a", "c"}));

    QVERIFY(SceneDetailStoryList::fromJson(fixture("{}"))->list.isEmpty());
    QVERIFY(!SceneDetailStoryList::fromJson(fixture(R"({"code":"200","list":[]})")));
    QVERIFY(!SceneDetailStoryList::fromJson(fixture(R"({"list":[1]})")));
}
QTEST_MAIN(TestSceneRecords)
