// How the mall, the orders and the rankings read the service's answers, and the balances a
// purchase leaves.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "features/me/common/mall_records.h"

namespace {
// JSON written with single quotes, which no text of the cases contains.
QJsonObject json(const char *text)
{
    // A text that does not parse gives a null document, whose object() is an empty object. A
    // typing slip in a case therefore reaches the reader as an answer with no fields, not as a
    // parse error.
    return QJsonDocument::fromJson(QByteArray(text).replace('\'', '"')).object();
}
}

class TestMallRecords : public QObject
{
    Q_OBJECT
private slots:
    void scoresAreShortenedFromTenThousand_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("shown");
        QTest::newRow("below") << "9999" << "9999";
        QTest::newRow("ten thousand") << "10000" << "10.0k";
        // One decimal is kept: 12345 / 1000 is 12.345, shown as 12.3k.
        QTest::newRow("rounded") << "12345" << "12.3k";
        // The unit is picked from the raw number, before rounding. 999999 is still below a
        // million, so it stays in k, and 999.999 then rounds up to 1000.0.
        QTest::newRow("top of k") << "999999" << "1000.0k";
        QTest::newRow("million") << "1000000" << "1.0m";
        QTest::newRow("billion") << "1000000000" << "1.0b";
        // Digits followed by a letter are refused as a whole, so the leading 12 is not shown.
        QTest::newRow("not a number") << "12a" << "--";
        QTest::newRow("empty") << "" << "--";
    }
    void scoresAreShortenedFromTenThousand()
    {
        QFETCH(QString, score);
        QFETCH(QString, shown);
        QCOMPARE(MallRecords::formatTokens(score), shown);
    }

    void rankingsReadNumbersOrTextsAndToleratePoorLists()
    {
        // The bare 5 is not an object and is dropped, which leaves two entries. Names and scores
        // may come as numbers or texts, and the second entry has no picture at all.
        const auto r = MallRecords::ranking(json("{'code':200,'list':{'Hottest':["
            "{'Bot_ID':'7','Score':'15000','Name':123,'Avator':'http://x/a.png'},"
            "{'Bot_ID':8,'Score':12,'Name':'Wren'}, 5],'Trending':null}}"));
        QCOMPARE(r.hottest.size(), 2);
        QCOMPARE(r.hottest.at(0).name, QString("123"));
        QCOMPARE(r.hottest.at(0).toVariant().value("score").toString(), QString("15.0k"));
        QCOMPARE(r.hottest.at(1).avatar, QString());
        QCOMPARE(r.hottest.at(1).toVariant().value("score").toString(), QString("12"));
        QVERIFY(r.trending.isEmpty());
        // A list that is null, an array or absent gives two empty rankings. There is no failure
        // value to test here, unlike categories, purchase and orders.
        for (const char *poor : {"{'list':null}", "{'list':[]}", "{}"}) {
            const auto empty = MallRecords::ranking(json(poor));
            QVERIFY(empty.hottest.isEmpty() && empty.trending.isEmpty());
        }
    }

    void catalogueKeepsOrderSkipsBrokenProductsAndPreviewsFour()
    {
        // The second category has seven entries. The one without an index and the bare text are
        // dropped, so five products remain; an empty or single-text url does not disqualify a
        // product.
        const auto c = MallRecords::categories(json("{'code':200,'list':["
            "{'type':'Points','list':[{'index':'a','url':['u1','u2'],'title':'A','cost':100,'discount':'80','stock':'0'}]},"
            "{'type':'Goods','list':[{'index':'1','url':[]},{'index':'2','url':'u'},{'title':'no id'},'x',"
                                    "{'index':'3','url':['p3']},{'index':'4','url':['p4']},{'index':'5','url':['p5']}]},"
            "'not a category',"
            "{'type':'Empty','list':[]}]}"));
        QVERIFY(c);
        // Only the bare text is skipped. A category without products still counts, so positions in
        // the result can differ from those in the answer.
        QCOMPARE(c->size(), 3);
        const MallRecords::Product &a = c->at(0).products.at(0);
        QCOMPARE(a.cost, QString("100")); // a number becomes its digits
        QCOMPARE(a.picture(), QString("u1"));
        QCOMPARE(a.pageArguments().value("storage").toString(), QString("0"));
        QCOMPARE(a.pageArguments().value("imgList").toStringList(), QStringList({"u1", "u2"}));
        QCOMPARE(c->at(1).products.size(), 5);
        // Each of the first four products gives one preview entry. Product 1 has no picture but
        // keeps its place as an empty text, and product 5 is past the limit.
        QCOMPARE(c->at(1).preview(), QStringList({"", "u", "p3", "p4"}));
        QCOMPARE(c->at(1).toVariant().value("count").toInt(), 5);
        QCOMPARE(c->at(2).preview(), QStringList());
        // A list of the wrong kind gives no value, which a caller can tell apart from a catalogue
        // that is merely empty.
        QVERIFY(!MallRecords::categories(json("{'code':200,'list':{}}")));
    }

    void aPurchaseMovesTheBalances_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("creatorBefore");
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("free");
        // Type 1 adds the product's number to the free points: 300 + 500 = 800, while the price
        // takes the creator points from 120 to 40.
        QTest::newRow("points product") << "{'code':200,'orderID':'o1','type':'1','product':500}" << "120" << "40" << "800";
        QTest::newRow("merchandise") << "{'code':200,'orderID':'o2','type':'2','product':'TV-1'}" << "120" << "40" << "300";
        // An empty balance counts as nothing held, and taking 80 from it stops at 0 instead of
        // going negative.
        QTest::newRow("no creator points held") << "{'code':200,'orderID':'o3','type':'2','product':'c'}" << "" << "0" << "300";
    }
    void aPurchaseMovesTheBalances()
    {
        QFETCH(QString, answer);
        QFETCH(QString, creatorBefore);
        QFETCH(QString, creator);
        QFETCH(QString, free);
        const auto bought = MallRecords::purchase(json(answer.toUtf8().constData()));
        QVERIFY(bought);
        TNUserAssertsModel assets;
        assets.credit_free = "300";
        assets.credit_paid = "5000";
        assets.coin_creator = creatorBefore;
        const TNUserAssertsModel after = MallRecords::assetsAfter(assets, *bought, "80");
        QCOMPARE(after.coin_creator, creator);
        QCOMPARE(after.credit_free, free);
        QCOMPARE(after.credit_paid, QString("5000"));
        // Without an order number and a product the answer is no purchase, even though its code is
        // 200.
        QVERIFY(!MallRecords::purchase(json("{'code':200,'type':'1'}")));
    }

    void ordersAreReadAsTexts()
    {
        // Numbers become their digits, a null content becomes an empty text, and the bare 7 is
        // dropped, so one order is left.
        const auto o = MallRecords::orders(json("{'list':[{'name':'A','orderID':12,'type':1,'content':null},7]}"));
        QVERIFY(o);
        QCOMPARE(o->size(), 1);
        QCOMPARE(o->at(0).orderID, QString("12"));
        QCOMPARE(o->at(0).type, QString("1"));
        QCOMPARE(o->at(0).content, QString());
        QVERIFY(!MallRecords::orders(json("{'code':200}")));
    }
};

QTEST_GUILESS_MAIN(TestMallRecords)
#include "tst_mall_records.moc"
