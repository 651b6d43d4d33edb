#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/shared_preferences.h"
#include "support/test_support.h"

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init() { TestSupport::resetPreferences(); }

    void writeBeforeTheStoreOpensIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("early.ini"));
        // A fresh process: nothing has opened the store yet.
        SharedPreferencesTool::setStorePath(path);
        QVERIFY(SharedPreferencesTool::putString(QStringLiteral("early"), QStringLiteral("kept")));
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("early")), QStringLiteral("kept"));
        // And it reaches the disk: the next run reads it.
        SharedPreferencesTool::setStorePath(path);
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("early")), QStringLiteral("kept"));
    }

    void typedValuesRoundTrip()
    {
        SharedPreferencesTool::putInt(QStringLiteral("i"), 7);
        SharedPreferencesTool::putDouble(QStringLiteral("d"), 1.1);
        SharedPreferencesTool::putBoolValue(QStringLiteral("b"), false);
        SharedPreferencesTool::putStringList(QStringLiteral("empty"), {});
        SharedPreferencesTool::putStringList(QStringLiteral("l"), {QStringLiteral("a,b"), QStringLiteral("")});
        SharedPreferencesTool::sync();
        SharedPreferencesTool::setStorePath(SharedPreferencesTool::storePath()); // reopen from disk
        QCOMPARE(SharedPreferencesTool::getInt(QStringLiteral("i"), 0), 7);
        QCOMPARE(SharedPreferencesTool::getDouble(QStringLiteral("d"), 0), 1.1);
        QCOMPARE(SharedPreferencesTool::getBoolValue(QStringLiteral("b"), true), false);
        QVERIFY(SharedPreferencesTool::contains(QStringLiteral("empty")));
        QCOMPARE(SharedPreferencesTool::getStringList(QStringLiteral("empty")), QStringList());
        QCOMPARE(SharedPreferencesTool::getStringList(QStringLiteral("l")), (QStringList{"a,b", ""}));
        QCOMPARE(SharedPreferencesTool::getInt(QStringLiteral("absent"), 5), 5);
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("absent"), QStringLiteral("x")), QStringLiteral("x"));
    }

    void storedObjects_data()
    {
        QTest::addColumn<QString>("stored"); // "-" leaves the key out
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << "-" << false;
        QTest::newRow("empty text") << "" << false;
        QTest::newRow("corrupt") << "{\"a\": 1" << false;
        QTest::newRow("a list, not an object") << "[1]" << false;
        QTest::newRow("a number") << "12" << false;
        QTest::newRow("an object") << "{\"a\": 1}" << true;
    }
    void storedObjects()
    {
        QFETCH(QString, stored);
        QFETCH(bool, present);
        if (stored != QLatin1String("-"))
            SharedPreferencesTool::putString(QStringLiteral("obj"), stored);
        const auto object = SharedPreferencesTool::getObject(QStringLiteral("obj"));
        QCOMPARE(object.has_value(), present);
        if (present)
            QCOMPARE(object->value(QStringLiteral("a")).toInt(), 1);
    }

    void searchHistory()
    {
        QVERIFY(!SharedPreferencesTool::getObjectList().has_value()); // absent: none
        SharedPreferencesTool::putObjectList({});
        QVERIFY(SharedPreferencesTool::getObjectList().has_value()); // empty list: an empty list
        QVERIFY(SharedPreferencesTool::getObjectList()->isEmpty());
        SharedPreferencesTool::putObjectList({QJsonObject{{"k", "first"}}, QJsonObject{{"k", "second"}}});
        const auto list = SharedPreferencesTool::getObjectList();
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->at(1).value("k").toString(), QStringLiteral("second"));
        // One corrupt entry does not take the others with it.
        SharedPreferencesTool::putStringList(QStringLiteral("searchHistoryKey"),
                                             {QStringLiteral("{\"k\":\"ok\"}"), QStringLiteral("{broken")});
        QCOMPARE(SharedPreferencesTool::getObjectList()->size(), 1);
        // A stored list that is not JSON reads as an empty list.
        SharedPreferencesTool::putString(QStringLiteral("searchHistoryKey"), QStringLiteral("not a list"));
        QVERIFY(SharedPreferencesTool::getObjectList()->isEmpty());
    }

    void defaultSortKey()
    {
        QCOMPARE(SharedPreferencesTool::getBool(), true);
        SharedPreferencesTool::putBool(false);
        QCOMPARE(SharedPreferencesTool::getBool(), false);
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("defaultSort")), QStringLiteral("false"));
    }
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
