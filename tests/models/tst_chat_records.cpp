/*
 * Checks the records behind a chat: its history, its mode settings, the name of the selected model
 * and the export entries. Most slots are table-driven: a row holds the input and the JSON that
 * toJson() must give, and an empty expectation means that the conversion must fail. What toJson()
 * does not show, such as the count of dropped entries, is checked on a record read separately. The
 * rows also mark the line between input that is coerced, input that is read as null and input that
 * fails the record.
 */
#include <QtTest>

#include "models/chat_records.h"
#include "record_test_util.h"
#include "support/test_support.h"

class TestChatRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void history_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("dropped");
        // The second entry has only a role, so it shows the defaults: type and timestamp 0, the
        // other members empty text. The first entry's ID stays the number 7, and the members come
        // out in the record's order, not the input's.
        QTest::newRow("entries in order")
            << QByteArray(R"({"code":200,"list":[{"role":"bot","ID":7,"type":1,"MsgID":"m1","content":"hi","timestamp":1700000000},{"role":"user"}]})")
            << QByteArray(R"({"code":200,"list":[{"role":"bot","type":1,"MsgID":"m1","ID":7,"content":"hi","timestamp":1700000000},{"role":"user","type":0,"MsgID":"","ID":"","content":"","timestamp":0}]})")
            << 0;
        // The text "7" is not turned into a number, so the output keeps the kind that was sent.
        QTest::newRow("text ID kept") << QByteArray(R"({"code":0,"list":[{"role":"bot","ID":"7"}]})")
                                      << QByteArray(R"({"code":0,"list":[{"role":"bot","type":0,"MsgID":"","ID":"7","content":"","timestamp":0}]})")
                                      << 0;
        // An entry that cannot be read is left out; the entries around it stay.
        const QByteArray kept = R"({"code":200,"list":[{"role":"user","type":0,"MsgID":"a","ID":"","content":"","timestamp":0},{"role":"bot","type":0,"MsgID":"b","ID":"","content":"","timestamp":0}]})";
        // This and the next three rows share `kept`: whatever is wrong in between, entries "a" and
        // "b" must survive in that order.
        QTest::newRow("role missing") << QByteArray(R"({"code":200,"list":[{"role":"user","MsgID":"a"},{"content":"x"},{"role":"bot","MsgID":"b"}]})") << kept << 1;
        QTest::newRow("type as text") << QByteArray(R"({"code":200,"list":[{"role":"user","MsgID":"a"},{"role":"bot","type":"1"},{"role":"bot","MsgID":"b"}]})") << kept << 1;
        // A timestamp must be a whole number; 1.5 is not rounded, it costs the entry.
        QTest::newRow("timestamp real") << QByteArray(R"({"code":200,"list":[{"role":"user","MsgID":"a"},{"role":"bot","timestamp":1.5},{"role":"bot","MsgID":"b"}]})") << kept << 1;
        // Both the 3 and the "x" are left out, so the count is 2 and covers entries that are no
        // objects at all.
        QTest::newRow("entry not object") << QByteArray(R"({"code":200,"list":[{"role":"user","MsgID":"a"},3,{"role":"bot","MsgID":"b"},"x"]})") << kept << 2;
        // Losing all entries still gives a valid, empty history; only a bad list or a missing code
        // fails the answer.
        QTest::newRow("no entry readable") << QByteArray(R"({"code":200,"list":[3,{"content":"x"}]})") << QByteArray(R"({"code":200,"list":[]})") << 2;
        // In the failing rows the last column is not compared, as there is no record to ask.
        QTest::newRow("list missing") << QByteArray(R"({"code":200})") << QByteArray() << 0;
        QTest::newRow("list not a list") << QByteArray(R"({"code":200,"list":{"role":"bot"}})") << QByteArray() << 0;
        QTest::newRow("code missing") << QByteArray(R"({"list":[]})") << QByteArray() << 0;
    }
    void history()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(int, dropped);
        checkConversion<BotChatHistoryData>(input, expected);
        // A failed check inside checkConversion returns from that helper and not from this slot,
        // so the record is tested again before it is used. The error argument can be left out.
        if (const auto read = BotChatHistoryData::fromJson(fixture(input.constData())))
            QCOMPARE(read->dropped, dropped);
    }

    // The speaker's ID as the chat matches it against the scene's characters.
    void historyEntryIdText()
    {
        // The result is dereferenced unchecked, so each text passed in must be a readable entry,
        // which includes having a role.
        const auto idText = [](const char *json) { return ChatItem::fromJson(fixture(json))->idText(); };
        QCOMPARE(idText(R"({"role":"bot","ID":11})"), QString("11"));
        QCOMPARE(idText(R"({"role":"bot","ID":"11"})"), QString("11"));
        // A real number with no fraction must read "11", not "11.0", or it would not match an ID
        // sent as 11 or "11".
        QCOMPARE(idText(R"({"role":"bot","ID":11.0})"), QString("11"));
        QCOMPARE(idText(R"({"role":"bot","ID":null})"), QString(""));
        QCOMPARE(idText(R"({"role":"bot"})"), QString(""));
    }

    void modeData_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        // The text "2" becomes a number and the number 5 becomes text. "fast" and true cannot be
        // read as whole numbers and turn into null without failing the record. Temperature is a
        // real, so 1 is written as 1.0.
        QTest::newRow("coercions")
            << QByteArray(R"({"Mode":"2","Model":"fast","Novel":1,"Length":true,"Summary":null,"Language":5,"Temperature":1,"Model_List":[{"id":1}]})")
            << QByteArray(R"({"Mode":2,"Model":null,"Novel":1,"Length":null,"Summary":null,"Language":"5","Temperature":1.0,"Model_List":[{"id":1}]})");
        QTest::newRow("text temperature") << QByteArray(R"({"Temperature":"0.7","Language":"en"})")
                                          << QByteArray(R"({"Mode":null,"Model":null,"Novel":null,"Length":null,"Summary":null,"Language":"en","Temperature":0.7,"Model_List":null})");
        // A temperature that is neither number nor text is read as null, whereas text that is no
        // number, in the next row, fails the record.
        QTest::newRow("temperature of another kind") << QByteArray(R"({"Temperature":[1]})")
                                                     << QByteArray(R"({"Mode":null,"Model":null,"Novel":null,"Length":null,"Summary":null,"Language":null,"Temperature":null,"Model_List":null})");
        QTest::newRow("temperature text not a number") << QByteArray(R"({"Temperature":"warm"})") << QByteArray();
        // The list is strict: any text in its place fails the record, while a missing list is just
        // null.
        QTest::newRow("model list not a list") << QByteArray(R"({"Model_List":"a"})") << QByteArray();
    }
    void modeData()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        checkConversion<TNModeData>(input, expected);
    }

    // The chat shows the short name of the selected model of the settings under "info".
    void selectedModel_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name"); // "-" for none selected
        QTest::newRow("number matches number") << QByteArray(R"({"code":200,"info":{"Model":5,"Model_List":[{"ID":4,"Info":{"shortname":"Slow"}},{"ID":5,"Info":{"shortname":"Swift"}}]}})") << "Swift";
        QTest::newRow("text matches number") << QByteArray(R"({"code":200,"info":{"Model":"5","Model_List":[{"ID":"5","Info":{"shortname":"Swift"}}]}})") << "Swift";
        // IDs may repeat in the list; the search stops at the first entry with ID 5, so the name
        // is "A" and not "B".
        QTest::newRow("first match wins") << QByteArray(R"({"code":200,"info":{"Model":5,"Model_List":[{"ID":5,"Info":{"shortname":"A"}},{"ID":5,"Info":{"shortname":"B"}}]}})") << "A";
        // The model is found but has no "Info", which gives an empty name. That differs from "-",
        // which means that no entry was selected.
        QTest::newRow("no short name") << QByteArray(R"({"code":200,"info":{"Model":5,"Model_List":[{"ID":5}]}})") << "";
        QTest::newRow("no match") << QByteArray(R"({"code":200,"info":{"Model":6,"Model_List":[{"ID":5,"Info":{"shortname":"Swift"}}]}})") << "-";
        QTest::newRow("no model") << QByteArray(R"({"code":200,"info":{"Model_List":[{"ID":5,"Info":{"shortname":"Swift"}}]}})") << "-";
        QTest::newRow("no list") << QByteArray(R"({"code":200,"info":{"Model":5}})") << "-";
        // Settings are still returned when "info" is missing, as selectedModel() requires them in
        // every row; they just have nothing selected.
        QTest::newRow("no info") << QByteArray(R"({"code":200})") << "-";
    }
    void selectedModel()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        const auto settings = TNModeData::fromInfoOf(fixture(answer.constData()));
        QVERIFY(settings);
        // The name is optional; "-" stands in for the absent case so that one text column can hold
        // both outcomes.
        QCOMPARE(settings->selectedModelName().value_or("-"), name);
        // Reading through "info" is as strict as reading the settings directly: a temperature of
        // "warm" fails here too.
        QVERIFY(!TNModeData::fromInfoOf(fixture(R"({"code":200,"info":{"Temperature":"warm"}})")));
    }

    void exportRecord_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        // A chat with a person has no story, so both story members are written as null instead of
        // being left out.
        QTest::newRow("chat with a person")
            << QByteArray(R"({"id":"9","chatType":"user","name":"Ann","time":"2025-03-04T05:06:07.089","content":"hi","modelID":"m"})")
            << QByteArray(R"({"id":"9","chatType":"user","name":"Ann","storyID":null,"storyLineTitle":null,"time":"2025-03-04T05:06:07.089","content":"hi","modelID":"m"})");
        // Times are kept to the millisecond: .089123 is cut to .089 on the way out.
        QTest::newRow("microseconds")
            << QByteArray(R"({"id":"9","chatType":"bot","name":"B","storyID":"1","storyLineTitle":"T","time":"2025-03-04T05:06:07.089123","content":"","modelID":"m"})")
            << QByteArray(R"({"id":"9","chatType":"bot","name":"B","storyID":"1","storyLineTitle":"T","time":"2025-03-04T05:06:07.089","content":"","modelID":"m"})");
        QTest::newRow("time not ISO") << QByteArray(R"({"id":"9","chatType":"bot","name":"B","time":"yesterday","content":"","modelID":"m"})")
                                      << QByteArray();
        QTest::newRow("name missing") << QByteArray(R"({"id":"9","chatType":"bot","time":"2025-03-04T05:06:07","content":"","modelID":"m"})")
                                      << QByteArray();
        // The story may be missing, but if present it must be text; the number 1 is not converted.
        QTest::newRow("storyID number") << QByteArray(R"({"id":"9","chatType":"bot","name":"B","storyID":1,"time":"2025-03-04T05:06:07","content":"","modelID":"m"})")
                                        << QByteArray();
    }
    void exportRecord()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        checkConversion<ChatHistoryExportModel>(input, expected);
    }
};

QTEST_MAIN(TestChatRecords)
#include "tst_chat_records.moc"
