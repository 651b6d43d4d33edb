#include <QtTest>

#include "tst_scene_records.h"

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

QTEST_MAIN(TestSceneRecords)
