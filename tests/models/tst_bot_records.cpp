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

QTEST_MAIN(TestBotRecords)
