/*
 * Checks the scene records: the storyline detail with its profile and roles, the scene card, and
 * the list of storylines of a scene. The storyline detail is tested by a table of answers, the
 * other two by single fixtures whose members are compared one by one. The cases show which members
 * are converted, which are tolerated when malformed and which fail the whole answer.
 */
#include <QtTest>

#include "tst_scene_records.h"

#include "models/discovery_records.h"
#include "models/scene_records.h"
#include "record_test_util.h"
#include "support/test_support.h"

void TestSceneRecords::initTestCase()
{
    TestSupport::initialise();
}

void TestSceneRecords::storyline_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("hasProfile");
    QTest::addColumn<QString>("roles");
    // A complete profile with five members; the row "profile lacks AI_goes" leaves out one of them
    // and fails the whole answer.
    const QByteArray profile = R"({"AI_goes":"g","AI_style":"s","AI_startUp":"u","AI_backStory":"b","AI_worldview":"w"})";
    // "Botlist" is JSON text holding a list; roleIds() unpacks it, and storyline() joins the IDs
    // to "11,12".
    QTest::newRow("full") << QByteArray(R"({"code":200,"info":{"Multi_ID":"7","Botlist":"[\"11\",\"12\"]","Name":"S","Order":"2","AI_Info":)" + profile + "}}")
                          << true << true << "11,12";
    // Empty text in place of the profile means there is none, which is not an error.
    QTest::newRow("profile empty text") << QByteArray(R"({"code":200,"info":{"AI_Info":""}})") << true << false << "";
    // An array for "info" still converts here, with no profile and no roles.
    QTest::newRow("info an array") << QByteArray(R"({"code":200,"info":[]})") << true << false << "";
    QTest::newRow("profile lacks AI_goes")
        << QByteArray(R"({"code":200,"info":{"AI_Info":{"AI_style":"s","AI_startUp":"u","AI_backStory":"b","AI_worldview":"w"}}})")
        << false << false << "";
    QTest::newRow("Order a number fails") << QByteArray(R"({"code":200,"info":{"Order":2}})") << false << false << "";
    // Null is accepted where the number 2 fails, and a tag of the wrong kind does not matter to
    // this record.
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
    // Rows that must fail end here, as there is no record to read.
    if (!d)
        return;
    QCOMPARE(bool(d->info.aiInfo), hasProfile);
    QStringList ids;
    for (const QVariant &v : d->info.roleIds())
        ids << v.toString();
    QCOMPARE(ids.join(','), roles);
    // Reading the profile is allowed only now that its presence has been compared with the row.
    if (hasProfile)
        QCOMPARE(d->info.aiInfo->aiWorldview, QStringLiteral("w"));
}

void TestSceneRecords::sceneCard()
{
    const auto d = SceneDetailInfo::fromJson(fixture(
        R"({"code":200,"info":{"Multi_ID":7,"Author_ID":"10001","Category_1":"3","Category_2":null,)"
        R"("Tag":"[\"sea\",2]","Name":"Harbour","Desc":"Fog","Bg":"https://a/b.png","Public":"1"}})"));
    QVERIFY(d);
    // The number 7 is read as text, so IDs compare alike however they were sent.
    QCOMPARE(d->info.multiID, QString("7"));
    QCOMPARE(d->info.authorID, QString("10001"));
    QCOMPARE(d->info.category1, QString("3"));
    QVERIFY(d->info.category2.isNull()); // no theme stays unpicked
    QVERIFY(d->info.tagIsList);
    // The tag is JSON text holding a list of mixed kinds; its number 2 becomes the text "2".
    QCOMPARE(d->info.tags, QStringList({"sea", "2"}));
    QCOMPARE(d->info.name, QString("Harbour"));
    // "info" that is no object fails the answer; a tag that is no list is not a list.
    QVERIFY(!SceneDetailInfo::fromJson(fixture(R"({"code":200,"info":"x"})")));
    // Text that is no JSON list does not fail the card; it only clears the flag.
    QVERIFY(!SceneDetailInfo::fromJson(fixture(R"({"code":200,"info":{"Tag":"sea"}})"))->info.tagIsList);
}

void TestSceneRecords::sceneStorylines()
{
    const auto d = SceneDetailStoryList::fromJson(fixture(
        R"({"code":200,"list":[{"Multi_ID":"7","Index":2,"Name":"Crossing","Sort":null,"Order":"3","Author_ID":"1"},)"
        R"(5,{"Multi_ID":"7","Index":"1","Date_Active":"2026-01-02 03:04:05"}]})"));
    QVERIFY(d);
    // The bare 5 between the two objects is skipped, so two of the three entries remain.
    QCOMPARE(d->list.size(), 2);
    const SceneStoryItem &first = d->list.first();
    QCOMPARE(first.index, QString("2"));
    QCOMPARE(first.sort, QString(""));
    // QCOMPARE treats a null and an empty QString as equal, so this check is needed to show that a
    // null "Sort" becomes empty text.
    QVERIFY(!first.sort.isNull());
    QCOMPARE(first.desc, QString(""));
    QCOMPARE(first.order, QString("3"));
    // Position 1 is the answer's third entry, since the skipped one leaves no gap. Its "Multi_ID"
    // becomes the row's id.
    const BotData row = d->list.at(1).toBotData();
    QCOMPARE(row.id, QString("7"));
    QCOMPARE(row.index, QString("1"));
    QCOMPARE(row.dateActive, QString("2026-01-02 03:04:05"));
    // A missing list reads as an empty one and does not fail the answer.
    QVERIFY(SceneDetailStoryList::fromJson(fixture(R"({"code":200})"))->list.isEmpty());
}

QTEST_MAIN(TestSceneRecords)
